// The steps that are built, one line each. A new step is its folder game/play/<step>/ and a line here.
#include "game/play/StepRegistry.hpp"
#include "game/play/catwalk/CatwalkStep.hpp"
#include "game/play/cut/CutStep.hpp"
#include "game/play/newcut/NewCutStep.hpp"
#include "game/play/dyenails/DyeNailsStep.hpp"

namespace atelier {
void FillStepRegistry(StepRegistry& registry) {
    registry.Add(CutStep());
    registry.Add(NewCutStep());
    registry.Add(DyeNailsStep());
    registry.Add(CatwalkStep());
}
} // namespace atelier
