#pragma once
// Plays a shaving step as a player would: grabs the foam can where it is drawn, drags it over the
// patch from strand to strand (aiming the nozzle at hair that has no foam yet) until the razor
// comes; then grabs the razor and drags its edge over the foamed strands that are left, until the
// step moves on. Targets are read from where the strands and tools stand, seen through the main
// camera; the finger moves at a hand's pace, so the tool really follows it.
#include "engine/flow/Sequence.hpp"

namespace atelier {
class Camera;
class EventBus;
class Input;
class Node;
class SequenceScheduler;
class ShaveFacade;
struct PlayProcessState_ShaveSettings;

class ShaveAutoplay {
public:
    static Sequence PlayIE(SequenceScheduler& scheduler, Input& input, EventBus& bus, ShaveFacade& facade,
                           Camera& camera, const Node& furEye, const PlayProcessState_ShaveSettings& settings);
};
} // namespace atelier
