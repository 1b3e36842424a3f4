#pragma once
// The gluing step's content: "Sticky_Base" (the glue gun view's node tree with its glue camera),
// "Sticky_1" (the glue gun: a pastel gun with a glue stick at the back and a little round window
// showing the glue camera's image), "Glue_1".."Glue_7" (a translucent wax strip shaped to each body
// part's patch, made of a chain of bands the peel animation folds back from the top) and the strip's
// animation controller "Controller_Glue" (triggers "Idle", "Tip", "Play"; "Play" blends the peel by
// the float "PlayBlend"). The physics parts (the grab collider, the glue spray that hits strands)
// need the scene's physics world: EquipSticky adds them.
#include "engine/core/Math.hpp"

#include <memory>
#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class Material;
class PhysicsWorld;
class StickyView;
struct Module_LayerIndex;

void RegisterStickyAssets(AssetCache& cache);
// "Sticky_Base", "Sticky_1" and the strip of every body part.
const std::vector<std::string>& StickyTemplateNames();
std::string GlueTemplateName(int bodyPart);

// The look of a glued strand's drop of glue.
const std::shared_ptr<Material>& GlueDrop();

// The drop of glue at the nozzle (first) and the spray that sticks strands (second), and the grip.
void EquipSticky(StickyView& view, PhysicsWorld& physics, const Module_LayerIndex& layers);

inline constexpr const char* StickyBaseName = "Sticky_Base";
inline constexpr const char* StickyModelName = "Sticky_1";
inline constexpr const char* GlueControllerName = "Controller_Glue";
inline constexpr const char* GlueImageName = "Tex_GlueCamera";
// Bands of a strip, bottom (the chain's root, the strip's first grandchild) to top.
inline constexpr int GlueLinks = 8;
} // namespace atelier
