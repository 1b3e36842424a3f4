#pragma once
// Registers every asset the game makes by code (templates, materials, controllers, timelines) with
// the shared cache, so that the services load them by name like any file asset.
namespace atelier {
class AssetCache;

void RegisterGameAssets(AssetCache& cache);
} // namespace atelier
