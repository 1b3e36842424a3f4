#pragma once
// The built-in player of the erasing step: the shredder is
// pressed and the garment rubbed row by row (ToolSweepAutoplay) until it is gone (or Next).
#include "engine/flow/Sequence.hpp"
#include "game/play/StepDescriptor.hpp"

namespace atelier {
class EraseAutoplay {
public:
    static Sequence PlayIE(StepAutoplayContext ctx);
};
} // namespace atelier
