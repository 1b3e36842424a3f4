#pragma once
// The erasing step's built assets: "Erase_Base" (the tool: the draggable shredder, the screen-hit
// painter that rubs the garment's alpha away, and the parent of the cloth-bit groups with its group
// template, two particle systems each). The shredder model itself is "Erase_1" of the tools.
#include <string_view>

namespace atelier {
class AssetCache;
class Node;
class Scene;

void RegisterEraseAssets(AssetCache& cache);
// One cloth-bit group: two particle systems (children 0 and 1), fine bits and larger scraps.
Node& BuildEraseBitsGroup(Scene& scene, Node* parent);

namespace EraseBaseNames {
inline constexpr std::string_view All = "All";
inline constexpr std::string_view Model = "Model";
inline constexpr std::string_view OnlyModel = "OnlyModel";
inline constexpr std::string_view HitScreen = "HitScreen";
inline constexpr std::string_view Particle = "Particle";
} // namespace EraseBaseNames
} // namespace atelier
