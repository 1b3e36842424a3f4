#pragma once
// Plays a cutting step as a player would: the finger goes down, stays down through a segment,
// and is lifted between segments, until the step is complete.
#include "engine/flow/Sequence.hpp"

namespace atelier {
class Input;
class Module_DataInGame;
class SequenceScheduler;
class TimeLineFacade;

class CutAutoplay {
public:
    static constexpr int Finger = 0;
    // The middle of the lower screen, away from the playing panel's buttons (reference pixels).
    static constexpr float TouchX = 360, TouchY = 900;

    static Sequence PlayIE(SequenceScheduler& scheduler, Input& input, TimeLineFacade& timeLines,
                           Module_DataInGame& dataInGame, float liftPause);
};
} // namespace atelier
