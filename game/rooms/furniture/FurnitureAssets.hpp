#pragma once
// Registers the furniture room's templates with the shared cache: "Furniture_Base" (the three
// groups of four slots, laid over the shop's furniture spots), every furniture piece the
// configuration names, and the upgrade sparkle "Effect_Upgrade".
#include <string_view>
#include <vector>

namespace atelier {
class AssetCache;

void RegisterFurnitureAssets(AssetCache& cache);
// The names of the furniture pieces registered above.
const std::vector<std::string_view>& FurniturePieceNames();
} // namespace atelier
