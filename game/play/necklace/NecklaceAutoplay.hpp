#pragma once
// Plays the necklace step as a player would: waits for the gems to settle on the table, then takes
// them one by one where the eye sees them, lifts each up to the middle of the hanging rope until it
// threads, and lets go; until the step is complete.
#include "engine/core/Math.hpp"
#include "engine/flow/Sequence.hpp"

namespace atelier {
class Camera;
class Input;
class MakeNecklaceFacade;
class Module_DataInGame;
class SequenceScheduler;

class NecklaceAutoplay {
public:
    static constexpr int Finger = 0;
    static constexpr float SettleTime = 1.2f; // after the last gem is poured
    static constexpr float LiftTime = 0.5f;   // from the table to the rope
    static constexpr float ThreadTimeout = 2.0f;

    static Sequence PlayIE(SequenceScheduler& scheduler, Input& input, MakeNecklaceFacade& facade, Camera& camera,
                           Module_DataInGame& dataInGame);
};
} // namespace atelier
