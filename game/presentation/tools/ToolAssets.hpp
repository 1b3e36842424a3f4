#pragma once
// The tools' 3D templates, shown turning on the unlock panel, flying into the store and held in
// play: for every tool kind (Module_IdConvertResName's template prefixes) variants 1 to 3, which
// differ in colour and decoration. "Scissor_1" belongs to the cutting step and "NailClean_1" to the
// nail-dyeing step (the drill it trims with); both are left to them.
//
// Every template's root is its grip (the point a finger or the stage holds), with the tool's long
// axis along +y and its front facing -z. Sizes, tip to tail: spray can 0.17 m, roller 0.19 m,
// jewellery stand 0.18 m, shredder 0.17 m, nail breaker 0.17 m, wax stick 0.18 m, shaving set
// 0.17 m, iron 0.16 m long, scissors 0.19 m (the cutting scissors stood up; "Scissor_1" itself
// keeps the cutting step's blades-along-z, and "NailClean_1" its band at the root with the body
// rising from it).
#include <string>
#include <vector>

namespace atelier {
class AssetCache;

void RegisterToolAssets(AssetCache& cache);
// The template names this family registers, in kind then variant order.
const std::vector<std::string>& ToolTemplateNames();
// Longest extent the templates are built to, metres (the unlock panel frames tools by it).
inline constexpr float ToolTemplateLength = 0.19f;
} // namespace atelier
