#include "game/startup/GameAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/effects/DayRewardAssets.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/tools/ToolAssets.hpp"
#include "game/rooms/RoomAssets.hpp"
#include "game/rooms/furniture/FurnitureAssets.hpp"

namespace atelier {
void RegisterGameAssets(AssetCache& cache) {
    // One line per family of built assets.
    RegisterCharacterAssets(cache);
    RegisterModelAnimationAssets(cache);
    RegisterEffectAssets(cache);
    RegisterDayRewardAssets(cache);
    RegisterRoomAssets(cache);
    RegisterFurnitureAssets(cache);
    // Held by name: a range over a temporary's span would outlive the temporary.
    const StepRegistry steps = StepRegistry::Filled();
    for (const StepDescriptor& step : steps.All())
        if (step.RegisterAssets) step.RegisterAssets(cache);
    RegisterToolAssets(cache);
}
} // namespace atelier
