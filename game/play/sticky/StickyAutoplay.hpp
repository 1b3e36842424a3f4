#pragma once
// Plays a gluing step as a player would: grabs the glue gun where it is drawn and drags it over the
// patch from strand to strand (aiming the nozzle at hair without glue) until a good share is glued,
// lets go, then presses on the strip and drags the finger down until it peels off; again with each
// fresh strip until the step moves on. Targets are read from where the strands, the strip and the
// gun stand, seen through the main camera; the finger moves at a hand's pace.
#include "engine/flow/Sequence.hpp"

namespace atelier {
class Camera;
class EventBus;
class Input;
class Node;
class SequenceScheduler;
class StickyFacade;
struct PlayProcessState_StickySettings;

class StickyAutoplay {
public:
    static constexpr float RoundShare = 0.4f; // of the patch glued before each peel
    static constexpr float PeelDrag = 520.0f; // reference pixels down: past the strip's mark

    static Sequence PlayIE(SequenceScheduler& scheduler, Input& input, EventBus& bus, StickyFacade& facade,
                           Camera& camera, const Node& furEye, const PlayProcessState_StickySettings& settings);
};
} // namespace atelier
