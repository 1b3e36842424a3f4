#pragma once
// The hair patches of the shaving and gluing steps and the customer's touch colliders:
// "FurStraight_1".."FurStraight_7" and "FurCurve_1".."FurCurve_7" (one patch per body part, hung
// under the bone of Index2FurConfig), and the meshes "Collider_Body" and "Collider_Head".
//
// A patch's root has one child per strand ("Strand_k"); a strand holds "Hair" (the skinned strand
// renderer, bound to its own node, that the steps put their colliders on) and "Foam" (a puff of
// white foam, hidden until the strand is foamed or glued). Each instance gets its own hair
// material, so colouring one patch never colours another.
#include "engine/core/Math.hpp"

#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class Node;

void RegisterFurAssets(AssetCache& cache);
// Every patch template name this family registers (the two collider meshes come on top).
const std::vector<std::string>& FurTemplateNames();
inline constexpr const char* ColliderBodyName = "Collider_Body";
inline constexpr const char* ColliderHeadName = "Collider_Head";
inline constexpr const char* FurHairNodeName = "Hair";
inline constexpr const char* FurFoamNodeName = "Foam";
// Strand length in the bone's space (the close-up scales her up around it).
inline constexpr float FurStrandLength = 0.03f;

// The foam or glue puff of a strand, shown once it is covered.
void ShowStrandCover(Node& strand, bool show);

// A point on the skin a body part's patch covers, in its bone's space (what lies on the patch, the
// gluing step's wax strip, is shaped by it): `across` from -1 to 1 over the patch's width, `down`
// from 0 at its upper edge to 1 at its lower edge, raised `lift` above the skin.
struct FurPatchPoint {
    Vec3 position{0};
    Vec3 normal{0, 0, 1};
};
FurPatchPoint FurPatchSurface(int index, float across, float down, float lift);
} // namespace atelier
