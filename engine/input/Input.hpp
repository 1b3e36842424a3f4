#pragma once
// The touch record of the current frame. Back ends (the desktop's mouse and touch events, scripted
// touches) report raw finger changes at any time; BeginFrame, the first thing of every frame, turns
// what arrived since the last frame into this frame's touches:
//   - a finger that went down is Began (delta zero); one that moved is Moved, else Stationary;
//   - a finger that went up is Ended (or Canceled) for exactly one frame, still counted, and gone
//     the frame after;
//   - a press and a release between two frames are never lost: the touch is Began in one frame and
//     Ended in the next (the same holds for a release and a new press of the same finger).
// Touches are listed in the order their fingers went down; "the pointer" is the first of them.
#include "engine/input/Touch.hpp"

#include <string_view>
#include <vector>

namespace atelier {
class Input {
public:
    // ---- raw reports from the back ends (reference pixels) ----
    // A press of a finger that is already down counts as a move; moves and releases of an unknown
    // finger are ignored.
    void FingerDown(int fingerId, Vec2 position);
    void FingerMove(int fingerId, Vec2 position);
    void FingerUp(int fingerId, Vec2 position);
    void FingerCancel(int fingerId);

    // ---- the frame ----
    void BeginFrame();

    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    // Throws std::out_of_range naming the index when there is no such touch.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return m_touches; }

    // The first touch seen as a mouse: down in the frame it began, up in the frame it ended, held
    // while it is on the screen (the frame it began included). The position stays where the last
    // touch was after it is gone.
    bool PointerDown() const;
    bool PointerUp() const;
    bool PointerHeld() const;
    Vec2 PointerPosition() const { return m_pointerPosition; }

    // "Mouse X" / "Mouse Y": the first touch's movement since the last frame in reference pixels;
    // 0 without a touch. Any other axis reads 0, as an unbound axis does.
    float GetAxis(std::string_view name) const;

private:
    enum class RawKind { Down, Move, Up, Cancel };
    struct Raw {
        RawKind kind;
        int fingerId;
        Vec2 position;
    };

    Touch* M_find(int fingerId);

    std::vector<Raw> m_pending;
    std::vector<Touch> m_touches;
    Vec2 m_pointerPosition{0.0f, 0.0f};
};
} // namespace atelier
