/*
 * Looks up the success photo's pose by body part, reading that part from the last entry of the
 * level's step string, which is parsed again on each call.
 */
#include "game/play/fur/FurPhoto.hpp"

#include "game/content/LevelFacade.hpp"
#include "game/content/StepEntry.hpp"

#include <vector>

namespace atelier {
StepPhotoPose FurPhotoPose(int bodyPart) {
    switch (bodyPart) {
    case 1: return {{0.0f, 101.19f, -0.5f}, {0, 0, 0}};
    case 2: return {{0.03f, 101.07f, 0.78f}, {0, 180, 0}};
    case 3: return {{0.607f, 101.197f, -0.252f}, {0, -70.616f, 0}};
    case 4: return {{0.607f, 100.514f, -0.252f}, {0, -70.616f, 0}};
    case 5: return {{0.0f, 101.3f, -0.8f}, {0, 0, 0}};
    case 6: return {{-0.6f, 100.75f, 0.049f}, {0, 90, 0}};
    case 7: return {{0.0f, 101.022f, -0.527f}, {0, 0, 0}};
    // Also reached with 0, which the function below passes when the last entry has no targets.
    default: return {{0, 0, 0}, {0, 0, 0}};
    }
}

std::optional<StepPhotoPose> FurPhotoPoseOfLevel(const LevelFacade& level) {
    const std::vector<StepEntry> steps = ParseStepList(level.NowLevelConfig().StepStr, "photo: step list of the level");
    // Must stay ahead of back(), which needs a non-empty list.
    if (steps.empty()) return std::nullopt;
    const StepEntry& last = steps.back();
    return FurPhotoPose(last.Targets.empty() ? 0 : last.Targets.front());
}
} // namespace atelier
