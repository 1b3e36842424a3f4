#pragma once
// Plays a free cutting step as a player would: for each segment the finger goes down, waits for
// the scissors to arrive, then steers the joystick along the dotted line as it appears on the
// screen (the direction the cut runs in, seen through the main camera), until the segment ends;
// then it lifts and waits for the view to come back before the next segment.
#include "engine/core/Math.hpp"
#include "engine/flow/Sequence.hpp"

namespace atelier {
class Camera;
class Input;
class Module_DataInGame;
class SequenceScheduler;
class TimeLineFacade;
class PlayProcessState_NewCut;

class NewCutAutoplay {
public:
    static constexpr int Finger = 0;
    // Where the finger goes down: the lower middle of the screen, clear of the panel's buttons
    // (reference pixels, y up).
    static constexpr float TouchX = 360, TouchY = 420;
    // How far the joystick is pushed: well outside the dead zone, inside the ring (pixels).
    static constexpr float Reach = 90;

    struct Timing {
        float enter = 0.5f; // the segment start's flight
        float back = 0.7f;  // the return's flight, and a little more
    };

    // The screen direction (y up) the cut runs in at the timeline's scissors, or zero when unknown.
    static Vec2 CutScreenDirection(const Camera& camera, const TimeLineFacade& timeLines);

    static Sequence PlayIE(SequenceScheduler& scheduler, Input& input, Camera& camera, TimeLineFacade& timeLines,
                           Module_DataInGame& dataInGame, Timing timing);
};
} // namespace atelier
