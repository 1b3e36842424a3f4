#pragma once
// Plays the puzzle as a player would: waits for the drawer to open, then takes each piece where
// the eye sees it and drags it until it floats over its outline, lets go, and goes on to the next.
#include "engine/flow/Sequence.hpp"

namespace atelier {
class Camera;
class Input;
class Module_DataInGame;
class PuzzleFacade;
class SequenceScheduler;

class PuzzleAutoplay {
public:
    static constexpr int Finger = 0;
    static constexpr float OpenTime = 1.1f; // the drawer slides open in a second
    static constexpr float DragTime = 0.6f;
    static constexpr float Linger = 0.4f;   // over the outline before letting go

    static Sequence PlayIE(SequenceScheduler& scheduler, Input& input, PuzzleFacade& facade, Camera& camera,
                           Module_DataInGame& dataInGame);
};
} // namespace atelier
