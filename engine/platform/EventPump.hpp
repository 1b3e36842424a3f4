#pragma once
// Drains SDL's event queue into PlatformEvents. The left mouse button is a finger, and so is each
// finger on a touch screen (a phone's browser); the mouse events SDL makes up from touches are
// dropped, so a finger never counts twice. Motion is reported only while a finger is down.
#include "engine/platform/PlatformEvent.hpp"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace atelier {
class GlWindow;

class EventPump {
public:
    explicit EventPump(GlWindow& window) : m_window(window) {}
    // Appends this frame's events to `out`.
    void Poll(std::vector<PlatformEvent>& out);
    bool PointerHeld() const { return !m_down.empty(); }

private:
    // The mouse, or a touch-screen finger by its device id.
    using Key = std::pair<bool, std::int64_t>;
    Vec2 ToReference(float x, float y) const;
    bool M_press(Key key, PlatformEvent& ev);
    bool M_find(Key key, PlatformEvent& ev, bool release);
    GlWindow& m_window;
    std::map<Key, int> m_down; // → finger number
};
} // namespace atelier
