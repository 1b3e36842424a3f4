// The steps that are built, one line each. A new step is its folder game/play/<step>/ and a line here.
#include "game/play/StepRegistry.hpp"
#include "game/play/cut/CutStep.hpp"
#include "game/play/necklace/MakeNecklaceStep.hpp"
#include "game/play/puzzle/PuzzleStep.hpp"

namespace atelier {
void FillStepRegistry(StepRegistry& registry) {
    registry.Add(CutStep());
    registry.Add(MakeNecklaceStep());
    registry.Add(PuzzleStep());
}
} // namespace atelier
