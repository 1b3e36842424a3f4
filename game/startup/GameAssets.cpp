#include "game/startup/GameAssets.hpp"

#include "engine/assets/AssetCache.hpp"

namespace atelier {
void RegisterGameAssets(AssetCache& cache) {
    // One line per family of built assets.
    (void)cache;
}
} // namespace atelier
