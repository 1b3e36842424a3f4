// The steps that are built, one line each. A new step is its folder game/play/<step>/ and a line here.
#include "game/play/StepRegistry.hpp"
#include "game/play/catwalk/CatwalkStep.hpp"
#include "game/play/cut/CutStep.hpp"

namespace atelier {
void FillStepRegistry(StepRegistry& registry) {
    registry.Add(CutStep());
    registry.Add(CatwalkStep());
}
} // namespace atelier
