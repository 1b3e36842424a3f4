#pragma once
// The built-in player of the spray-painting step: the first colour stays chosen, the can is
// pressed and the garment sprayed row by row (ToolSweepAutoplay), then Next.
#include "engine/flow/Sequence.hpp"
#include "game/play/StepDescriptor.hpp"

namespace atelier {
class PaintAutoplay {
public:
    static Sequence PlayIE(StepAutoplayContext ctx);
};
} // namespace atelier
