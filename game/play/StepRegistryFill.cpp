// The steps that are built, one line each. A new step is its folder game/play/<step>/ and a line here.
#include "game/play/StepRegistry.hpp"
#include "game/play/cut/CutStep.hpp"
#include "game/play/shave/ShaveStep.hpp"

namespace atelier {
void FillStepRegistry(StepRegistry& registry) {
    registry.Add(CutStep());
    registry.Add(ShaveStep());
}
} // namespace atelier
