#pragma once
// The shaving step's tools: "FoamKit_Base" and "Shave_Base" (the views' node trees) and the models
// "FoamKit_1" (a foam can whose button is child 1 of its root) and "Shave_1" (a razor). The models
// are built upright with their working end to the front once the builder has put them in at their
// authored offsets. The physics parts (the grab collider, the foam spray that hits strands, the
// razor's shaving collider) need the scene's physics world: EquipFoamKit / EquipShave add them.
#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class IShaveView;
class PhysicsWorld;
struct Module_LayerIndex;

void RegisterShaveAssets(AssetCache& cache);
const std::vector<std::string>& ShaveTemplateNames();

// Foam: a white cone of particles from the nozzle that collides with the strands' layer.
void EquipFoamKit(IShaveView& view, PhysicsWorld& physics, const Module_LayerIndex& layers);
// Razor: a kinematic box on the razor layer, deep along the view so it reaches the skin under the
// finger whatever the body part, and a mist of shaving cream that foams what the can missed.
void EquipShave(IShaveView& view, PhysicsWorld& physics, const Module_LayerIndex& layers);

inline constexpr const char* FoamKitBaseName = "FoamKit_Base";
inline constexpr const char* ShaveBaseName = "Shave_Base";
} // namespace atelier
