#pragma once
// Drains SDL's event queue into PlatformEvents. The left mouse button is the one finger (SDL
// turns touches into mouse events too); motion is reported only while the button is held.
#include "engine/platform/PlatformEvent.hpp"

#include <vector>

namespace atelier {
class GlWindow;

class EventPump {
public:
    explicit EventPump(GlWindow& window) : m_window(window) {}
    // Appends this frame's events to `out`.
    void Poll(std::vector<PlatformEvent>& out);
    bool PointerHeld() const { return m_held; }

private:
    Vec2 ToReference(int x, int y) const;
    GlWindow& m_window;
    bool m_held = false;
};
} // namespace atelier
