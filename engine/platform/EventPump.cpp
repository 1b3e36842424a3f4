/*
 * Translates SDL events into the engine's own, dropping those it has no use for. Poll() empties
 * the queue in one call and tracks whether the left button is down, which decides if motion and
 * release are passed on. Pointer positions go through ToReference() on the way out.
 */
#include "engine/platform/EventPump.hpp"

#include "engine/platform/GlWindow.hpp"
#include "engine/render/ScreenLayout.hpp"

#include <SDL2/SDL.h>

namespace atelier {
Vec2 EventPump::ToReference(int x, int y) const {
    // Mouse positions come in window points; the letterbox is laid out in drawable pixels.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    m_window.WindowSize(ww, wh);
    m_window.DrawableSize(dw, dh);
    // A 405 x 720 window with an 810 x 1440 drawable scales by 2, so point (100, 50) becomes pixel
    // (200, 100). A zero window size falls back to 1 to avoid dividing by zero.
    const float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f,
                sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    return ScreenLayout::DrawableToReference({x * sx, y * sy}, dw, dh);
}

void EventPump::Poll(std::vector<PlatformEvent>& out) {
    SDL_Event e;
    // Inside the switch, break leads to the push_back below, while continue discards the event.
    while (SDL_PollEvent(&e)) {
        PlatformEvent ev;
        switch (e.type) {
        case SDL_QUIT:
            ev.type = PlatformEvent::Type::Quit;
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this one for resizes by the user and by the program alike.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                ev.type = PlatformEvent::Type::Resized;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                ev.type = PlatformEvent::Type::FocusLost;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                ev.type = PlatformEvent::Type::FocusGained;
            else
                continue;
            break;
        case SDL_KEYDOWN:
            // Holding a key down makes SDL repeat it; without this, one long press would act many
            // times.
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
            if (e.button.button != SDL_BUTTON_LEFT) continue;
            m_held = true;
            ev.type = PlatformEvent::Type::PointerDown;
            ev.position = ToReference(e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so each PointerUp has its
            // PointerDown.
            if (e.button.button != SDL_BUTTON_LEFT || !m_held) continue;
            m_held = false;
            ev.type = PlatformEvent::Type::PointerUp;
            ev.position = ToReference(e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (!m_held) continue;
            ev.type = PlatformEvent::Type::PointerMove;
            ev.position = ToReference(e.motion.x, e.motion.y);
            break;
        default:
            continue;
        }
        out.push_back(ev);
    }
}
} // namespace atelier
