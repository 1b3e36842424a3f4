#pragma once
// The desktop back end of the touch input: the left mouse button is one finger, touch-screen
// fingers are fingers, both converted from window coordinates to reference pixels through the
// letterbox. A press on the bars beside the reference screen starts nothing; a finger that leaves
// the screen while down stays at its edge. Losing the window's focus cancels every touch.
#include "engine/input/Input.hpp"
#include "engine/input/Letterbox.hpp"

#include <cstdint>
#include <map>
#include <utility>

union SDL_Event;

namespace atelier {
class DesktopTouchInput {
public:
    enum class FingerAction { Down, Move, Up };

    explicit DesktopTouchInput(Input& input) : m_input(input) {}

    // Set at start and whenever the window or the viewport changes (a window resize refits it).
    void SetLetterbox(const Letterbox& box) { m_box = box; }
    const Letterbox& GetLetterbox() const { return m_box; }

    // Feeds one SDL event; true when it was pointer input (or a focus loss that ended touches).
    bool HandleSdlEvent(const SDL_Event& event);

    // What HandleSdlEvent calls, free of SDL types. Window coordinates; `normalized` is SDL's
    // finger position, 0 to 1 across the window.
    void MouseButton(bool pressed, Vec2 window);
    void MouseMotion(Vec2 window);
    void Finger(FingerAction action, std::int64_t deviceFinger, Vec2 normalized);
    void CancelAll();

private:
    // The mouse, or a device finger by its id.
    using Key = std::pair<bool, std::int64_t>;
    static constexpr Key kMouse{true, 0};

    int M_allocateId() const;
    void M_press(Key key, Vec2 window);
    void M_move(Key key, Vec2 window);
    void M_release(Key key, Vec2 window);

    Input& m_input;
    Letterbox m_box;
    std::map<Key, int> m_down; // → finger id
};
} // namespace atelier
