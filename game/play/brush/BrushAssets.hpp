#pragma once
// The pattern-brushing step's built assets: "Brush_Base" (the tool: the draggable roller and the
// screen-hit painter that prints), "Brush_1" (the stamp roller; its second child is the drum that
// shows the chosen print), "Mat_Brush_n" for every pattern (main texture = the print) and
// "Mat_Cloth_Normal", the plain material the printed overlay starts from.
#include <string_view>

namespace atelier {
class AssetCache;

void RegisterBrushAssets(AssetCache& cache);

namespace BrushBaseNames {
inline constexpr std::string_view All = "BrushAll";
inline constexpr std::string_view Model = "BrushModel";
inline constexpr std::string_view OnlyModel = "BrushOnlyModel";
inline constexpr std::string_view Painter = "PaintSphere";
} // namespace BrushBaseNames
} // namespace atelier
