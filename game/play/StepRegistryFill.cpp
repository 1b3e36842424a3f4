// The steps that are built, one line each. A new step is its folder game/play/<step>/ and a line here.
#include "game/play/StepRegistry.hpp"
#include "game/play/brush/BrushStep.hpp"
#include "game/play/catwalk/CatwalkStep.hpp"
#include "game/play/cut/CutStep.hpp"
#include "game/play/erase/EraseStep.hpp"
#include "game/play/iron/IronStep.hpp"
#include "game/play/newcut/NewCutStep.hpp"
#include "game/play/dyenails/DyeNailsStep.hpp"
#include "game/play/paint/PaintStep.hpp"
#include "game/play/makeup/MakeupStep.hpp"
#include "game/play/necklace/MakeNecklaceStep.hpp"
#include "game/play/puzzle/PuzzleStep.hpp"
#include "game/play/shave/ShaveStep.hpp"
#include "game/play/sticky/StickyStep.hpp"

namespace atelier {
void FillStepRegistry(StepRegistry& registry) {
    registry.Add(CutStep());
    registry.Add(NewCutStep());
    registry.Add(DyeNailsStep());
    registry.Add(IronStep());
    registry.Add(PaintStep());
    registry.Add(BrushStep());
    registry.Add(EraseStep());
    registry.Add(MakeupStep());
    registry.Add(MakeNecklaceStep());
    registry.Add(PuzzleStep());
    registry.Add(CatwalkStep());
    registry.Add(ShaveStep());
    registry.Add(StickyStep());
}

// Here rather than beside the lookups: the registry's library sits below the steps it is filled with.
StepRegistry StepRegistry::Filled() {
    StepRegistry registry;
    FillStepRegistry(registry);
    return registry;
}
} // namespace atelier
