#pragma once
// Where the success photo's camera stands for a level that ends with a fur step: by the body part
// the step worked on (its first target), in the shop at the idle height.
#include "game/play/StepDescriptor.hpp"

#include <optional>

namespace atelier {
StepPhotoPose FurPhotoPose(int bodyPart);
// The pose of the level's last entry (its first target is the body part).
std::optional<StepPhotoPose> FurPhotoPoseOfLevel(const LevelFacade& level);
} // namespace atelier
