#pragma once
// The nail-dyeing step's built assets: "DyeNails_Base" (the step's root, carrying its view),
// "NailBreak" (the old, overgrown nail with chipped polish; its first child holds the three pieces
// that break off), "NailClean_1" (the nail drill: its second child is the spinning sanding band),
// "NailNew" (a fresh bare nail), "NailBrush_1" (a polish brush on its bottle cap) and the polishes
// "Mat_Nail_n" with the fill properties "_StartPoint" and "_MaxMask".
//
// Colliders need the physics world, so the templates only name their nodes; the builder adds the
// drill's colliders and the pieces' behaviour when it places them.
#include "engine/core/Math.hpp"
#include "game/rooms/NailMeshes.hpp"

#include <string>
#include <vector>

namespace atelier {
class AssetCache;

namespace DyeNailsAssets {
inline constexpr const char* BaseName = "DyeNails_Base";
inline constexpr const char* BreakName = "NailBreak";
inline constexpr const char* CleanName = "NailClean_1";
inline constexpr const char* NewName = "NailNew";
inline constexpr const char* BrushName = "NailBrush_1";
inline constexpr const char* PolishPrefix = "Mat_Nail_";
// Nodes of "NailClean_1": its first child is the body, the second the spinning band.
inline constexpr const char* CleanBody = "Body";
inline constexpr const char* CleanSpin = "Spin";
// Size of the drill's grip collider (in the root's space, centred on the grip) and the band's
// reach: the sphere that trims what it touches.
inline const Vec3 GripCentre{0.024f, 0.034f, 0.026f};
inline const Vec3 GripSize{0.04f, 0.07f, 0.04f};
inline constexpr float BandReach = 0.0016f;

// The polish numbers that have a material.
const std::vector<int>& PolishNumbers();
// The colour of polish n, matching its bottle on the playing panel.
Color PolishColor(int number);
// The worked nail, in the nail anchor's space.
NailShape FreshNail();
NailShape OldNail();
inline constexpr int BreakPieceCount = 3;
} // namespace DyeNailsAssets

void RegisterDyeNailsAssets(AssetCache& cache);
} // namespace atelier
