/*
 * Turns SDL's queue into PlatformEvents whose pointer positions are in reference coordinates. Poll
 * handles one SDL event at a time: it fills a PlatformEvent, gives pointer events a finger number,
 * and appends the result to the caller's vector. The map of held pointers links the calls: a press
 * adds an entry, motion looks it up, a release removes it. Motion or a release with no matching
 * press is therefore dropped.
 */
#include "engine/platform/EventPump.hpp"

#include "engine/platform/GlWindow.hpp"
#include "engine/render/ScreenLayout.hpp"

#include <SDL2/SDL.h>

namespace atelier {
// With a 405 × 720 window on an 810 × 1440 drawable both factors are 2, so a click at (100, 50) is
// looked up at pixel (200, 100). A window side of zero gives a factor of 1 instead of a division
// by zero.
Vec2 EventPump::ToReference(float x, float y) const {
    // Mouse positions come in window points; the letterbox is laid out in drawable pixels.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    m_window.WindowSize(ww, wh);
    m_window.DrawableSize(dw, dh);
    const float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f,
                sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    return ScreenLayout::DrawableToReference({x * sx, y * sy}, dw, dh);
}

// Gives a new pointer the lowest finger number not in use: each pass scans the held pointers and
// moves on by one until a pass finds no match. With 0 and 2 held, the next press gets 1. A key
// already held returns false and leaves `ev` alone, so a repeated press is not reported.
bool EventPump::M_press(Key key, PlatformEvent& ev) {
    if (m_down.count(key)) return false;
    int finger = 0;
    for (bool used = true; used; ) {
        used = false;
        for (const auto& [k, f] : m_down) used = used || f == finger;
        if (used) ++finger;
    }
    m_down.emplace(key, finger);
    ev.finger = finger;
    return true;
}

// On release the number is copied into `ev` before the entry goes, so the PointerUp still carries
// it and the next press may reuse it.
bool EventPump::M_find(Key key, PlatformEvent& ev, bool release) {
    auto it = m_down.find(key);
    if (it == m_down.end()) return false;
    ev.finger = it->second;
    if (release) m_down.erase(it);
    return true;
}

void EventPump::Poll(std::vector<PlatformEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        PlatformEvent ev;
        // In this switch `break` leads to the push_back below, while `continue` goes to the next
        // SDL event and drops this one.
        switch (e.type) {
        case SDL_QUIT:
            ev.type = PlatformEvent::Type::Quit;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                ev.type = PlatformEvent::Type::Resized;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ev.type = PlatformEvent::Type::FocusLost; // the game cancels every finger
                // Forgetting the held pointers means their later motion and release find no entry
                // and are dropped, until a new press.
                m_down.clear();
            }
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                ev.type = PlatformEvent::Type::FocusGained;
            else
                continue;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) continue;
            ev.type = PlatformEvent::Type::KeyDown;
            switch (e.key.keysym.sym) {
            case SDLK_ESCAPE:
                ev.key = PlatformKey::Escape;
                break;
            case SDLK_F11:
                ev.key = PlatformKey::F11;
                break;
            case SDLK_F12:
                ev.key = PlatformKey::F12;
                break;
            default:
                ev.key = PlatformKey::Other;
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) continue;
            ev.type = PlatformEvent::Type::PointerDown;
            ev.position = ToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (!M_press(Key{true, 0}, ev)) continue;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) continue;
            ev.type = PlatformEvent::Type::PointerUp;
            ev.position = ToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (!M_find(Key{true, 0}, ev, true)) continue;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
            ev.type = PlatformEvent::Type::PointerMove;
            ev.position = ToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (!M_find(Key{true, 0}, ev, false)) continue;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case of the mouse check above: touches SDL makes up from the mouse.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) continue;
            // Finger positions come as fractions of the window.
            int ww = 0, wh = 0;
            m_window.WindowSize(ww, wh);
            // A fraction of 0.5 in a window 405 points wide becomes 202.5 points, which
            // ToReference then scales like a mouse position.
            ev.position = ToReference(e.tfinger.x * ww, e.tfinger.y * wh);
            // The false half keeps a finger whose device id is 0 apart from the mouse's key {true,
            // 0}.
            const Key key{false, static_cast<std::int64_t>(e.tfinger.fingerId)};
            if (e.type == SDL_FINGERDOWN) {
                ev.type = PlatformEvent::Type::PointerDown;
                if (!M_press(key, ev)) continue;
            } else {
                ev.type = e.type == SDL_FINGERUP ? PlatformEvent::Type::PointerUp : PlatformEvent::Type::PointerMove;
                if (!M_find(key, ev, e.type == SDL_FINGERUP)) continue;
            }
            break;
        }
        default:
            continue;
        }
        out.push_back(ev);
    }
}
} // namespace atelier
