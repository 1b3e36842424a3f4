#pragma once
// The spray-painting step's built assets: "Paint_Base" (the tool: the draggable can, its spray
// mist, the logic painter and the screen-hit painter), "Paint_1" (the can model, whose first child
// is the coloured body), and "Mat_Paint_n", the can's paint for every colour number of the game
// configuration's colour table (read when the material is first loaded).
#include <string_view>

namespace atelier {
class AssetCache;

void RegisterPaintAssets(AssetCache& cache);

// Node names inside "Paint_Base".
namespace PaintBaseNames {
inline constexpr std::string_view Can = "PaintModel";
inline constexpr std::string_view OnlyModel = "OnlyModel";
inline constexpr std::string_view Logic = "PaintSphereLogic";
inline constexpr std::string_view Spray = "Spray";
inline constexpr std::string_view Decal = "PaintDecal";
} // namespace PaintBaseNames

// Colour numbers get a "Mat_Paint_" material up to this one.
inline constexpr int MaxPaintColourNumber = 64;
} // namespace atelier
