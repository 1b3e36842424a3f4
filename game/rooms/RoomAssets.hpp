#pragma once
// Registers the room templates ("Room_1" to "Room_5", "Catwalk", "Room_Shop") as built Prefabs,
// and the runway camera's controller, with the shared cache.
namespace atelier {
class AssetCache;

void RegisterRoomAssets(AssetCache& cache);
} // namespace atelier
