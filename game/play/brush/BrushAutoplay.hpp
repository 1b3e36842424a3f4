#pragma once
// The built-in player of the pattern-brushing step: the first print stays chosen, the roller is
// pressed and the garment rolled row by row (ToolSweepAutoplay), then Next.
#include "engine/flow/Sequence.hpp"
#include "game/play/StepDescriptor.hpp"

namespace atelier {
class BrushAutoplay {
public:
    static Sequence PlayIE(StepAutoplayContext ctx);
};
} // namespace atelier
