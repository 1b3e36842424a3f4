/*
 * Ties each room template's name to the function that builds it and hands the pairs to the asset
 * cache. The cache gets a callback that makes the Prefab, not a finished one, so registering
 * builds no room by itself.
 */
#include "game/rooms/RoomAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/rooms/RoomTemplates.hpp"

#include <memory>
#include <string>

namespace atelier {
namespace {
void Register(AssetCache& cache, std::string_view name, Prefab::Build build) {
    // The callback keeps its own copy of the name, since a string_view does not own its
    // characters.
    cache.RegisterBuilt<Prefab>(std::string(name), [name = std::string(name), build]() {
        return std::make_shared<Prefab>(name, build);
    });
}
} // namespace

void RegisterRoomAssets(AssetCache& cache) {
    Register(cache, RoomTemplates::FittingStageName, &RoomTemplates::FittingStage);
    Register(cache, RoomTemplates::NecklaceTableName, &RoomTemplates::NecklaceTable);
    Register(cache, RoomTemplates::PuzzleTableName, &RoomTemplates::PuzzleTable);
    Register(cache, RoomTemplates::NailCloseUpName, &RoomTemplates::NailCloseUp);
    Register(cache, RoomTemplates::FurRoomName, &RoomTemplates::FurRoom);
    Register(cache, RoomTemplates::CatwalkName, &RoomTemplates::Catwalk);
    Register(cache, RoomTemplates::ShopName, &RoomTemplates::Shop);
}
} // namespace atelier
