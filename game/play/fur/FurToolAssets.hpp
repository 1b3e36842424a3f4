#pragma once
// What the fur steps' tool content (the foam can and razor, the glue gun) is made of: the toon
// material and mesh part of a tool model, the view's node tree (Root > All > Model > OnlyModel, and
// the particle node on All at the tool's working end), the grab collider, the sprays, and the
// registration of a built prefab. Each step keeps its own shapes, colours and spray numbers.
#include "engine/core/Math.hpp"
#include "engine/particles/ParticleModules.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace atelier {
class AssetCache;
class Material;
class Mesh;
class Node;
class ParticleSystem;
class PhysicsWorld;
class Scene;
struct Module_LayerIndex;

// The toon look of a tool part: glossy, with a white highlight of `spec` strength and a rim.
std::shared_ptr<Material> FurToolToon(const std::string& name, Color c, Color shadow, float spec, float rim);
// A child node `name` of `parent` drawing a fresh mesh of that name: the caller fills it.
std::shared_ptr<Mesh> FurToolPart(Scene& scene, Node& parent, const std::string& name, std::shared_ptr<Material> material);

struct FurToolNodes {
    Node* root = nullptr;
    Node* all = nullptr;
    Node* model = nullptr;
    Node* onlyModel = nullptr;
    Node* particle = nullptr;
};
// The view's tree under `parent`; the particle node stands at `particleAt` in All's space (where
// the models end up once put in).
FurToolNodes BuildFurToolBase(Scene& scene, Node* parent, const std::string& name, const Vec3& particleAt);

// The tool is grabbed by a box on the tools' layer round `centre` of All.
void AddFurToolGrip(Node& all, PhysicsWorld& physics, const Module_LayerIndex& layers, const Vec3& size, const Vec3& centre);

// A cone of particles from the working end, played by the step; with `collides` the particles hit
// the strands' layer (and tell the strands, which count them).
struct FurSprayLook {
    std::uint64_t seed = 0;
    ParticleFloat lifetime{1.0f};
    ParticleFloat speed{1.0f};
    ParticleFloat size{0.02f};
    ParticleFloat rotation{0.0f};
    ParticleColor color{};
    float gravity = 0.0f;
    int maxParticles = 100;
    float rate = 10.0f;
    float coneAngle = 10.0f;
    float coneRadius = 0.005f;
    ParticleSizeOverLifetime sizeOverLifetime{};
    bool collides = false;
    float dampen = 0.0f;
    float lifetimeLoss = 0.0f;
};
// The particle system (and its renderer) on `node`.
ParticleSystem& AddFurSpray(Node& node, PhysicsWorld& physics, const Module_LayerIndex& layers, const FurSprayLook& look);

// A prefab named `name` whose instances `build` makes.
void RegisterFurToolPrefab(AssetCache& cache, const std::string& name, std::function<Node&(Scene&, Node*)> build);
} // namespace atelier
