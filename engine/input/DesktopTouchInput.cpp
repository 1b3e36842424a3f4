/*
 * Translates SDL mouse, touch and window events into finger calls on Input. HandleSdlEvent unpacks
 * the event, and the press, move and release helpers map its position through the letterbox.
 * m_down holds an entry from an accepted press to its release or cancel, so moves and releases
 * without one, such as those of a hovering mouse, are ignored.
 */
#include "engine/input/DesktopTouchInput.hpp"

#include <SDL.h>

namespace atelier {
bool DesktopTouchInput::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events SDL makes up from touches would count each finger twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        MouseButton(event.type == SDL_MOUSEBUTTONDOWN, Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        MouseMotion(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse case: touch events SDL makes up from the mouse, which is already handled
        // above.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        const FingerAction action = event.type == SDL_FINGERDOWN ? FingerAction::Down
                                    : event.type == SDL_FINGERUP ? FingerAction::Up
                                                                 : FingerAction::Move;
        Finger(action, static_cast<std::int64_t>(event.tfinger.fingerId), Vec2(event.tfinger.x, event.tfinger.y));
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // A window without area keeps the last letterbox.
            if (event.window.data1 > 0 && event.window.data2 > 0)
                m_box = Letterbox::Fit(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
            return false;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Read before CancelAll empties the map.
            const bool any = !m_down.empty();
            CancelAll();
            return any;
        }
        return false;
    default: return false;
    }
}

// Picks the lowest free id: with 0 and 2 down it returns 1. An id may be freed and taken again
// within one frame, as Input applies events in order and holds the second press back.
int DesktopTouchInput::M_allocateId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& [key, finger] : m_down) used = used || finger == id;
        if (!used) return id;
    }
}

void DesktopTouchInput::M_press(Key key, Vec2 window) {
    // A second press of a key already down is dropped, so the key keeps its id.
    if (m_down.count(key) || !m_box.Contains(window)) return;
    const int id = M_allocateId();
    m_down.emplace(key, id);
    m_input.FingerDown(id, m_box.WindowToReference(window));
}

void DesktopTouchInput::M_move(Key key, Vec2 window) {
    auto it = m_down.find(key);
    if (it == m_down.end()) return;
    m_input.FingerMove(it->second, Letterbox::ClampToReference(m_box.WindowToReference(window)));
}

void DesktopTouchInput::M_release(Key key, Vec2 window) {
    auto it = m_down.find(key);
    if (it == m_down.end()) return;
    m_input.FingerUp(it->second, Letterbox::ClampToReference(m_box.WindowToReference(window)));
    m_down.erase(it);
}

void DesktopTouchInput::MouseButton(bool pressed, Vec2 window) {
    if (pressed) M_press(kMouse, window);
    else M_release(kMouse, window);
}

void DesktopTouchInput::MouseMotion(Vec2 window) { M_move(kMouse, window); }

void DesktopTouchInput::Finger(FingerAction action, std::int64_t deviceFinger, Vec2 normalized) {
    // A normalized x of 0.5 in a window 1280 wide becomes 640.
    const Vec2 window(normalized.x * m_box.windowWidth, normalized.y * m_box.windowHeight);
    switch (action) {
    // The false keeps a device finger with id 0 apart from kMouse, which is {true, 0}.
    case FingerAction::Down: M_press(Key{false, deviceFinger}, window); break;
    case FingerAction::Move: M_move(Key{false, deviceFinger}, window); break;
    case FingerAction::Up: M_release(Key{false, deviceFinger}, window); break;
    }
}

void DesktopTouchInput::CancelAll() {
    for (const auto& [key, id] : m_down) m_input.FingerCancel(id);
    // The button or finger may still be held; its later move and release find no entry and do
    // nothing.
    m_down.clear();
}
} // namespace atelier
