/*
 * Assembles the shared parts of the fur tools: toon materials, mesh nodes, the fixed node tree,
 * the grab box and the particle sprays. A tool's build function combines them and is registered as
 * a prefab, which makes the nodes when it is instanced. The layers set here must match those the
 * touch ray and the strand colliders use.
 */
#include "game/play/fur/FurToolAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/tools/ToolMeshKit.hpp"
#include "game/settings/Module_LayerIndex.hpp"

namespace atelier {
std::shared_ptr<Material> FurToolToon(const std::string& name, Color c, Color shadow, float spec, float rim) {
    auto m = std::make_shared<Material>(name);
    CharacterMaterials::ApplyToonLook(*m, c, shadow);
    // The highlight strength travels in the alpha channel, as the rim strength does below; the
    // colour itself stays white.
    m->SetColor("_SpecColor", Color(1, 1, 1, spec));
    m->SetFloat("_Glossiness", 0.6f);
    m->SetColor("_RimColor", Color(1, 1, 1, rim));
    return m;
}

std::shared_ptr<Mesh> FurToolPart(Scene& scene, Node& parent, const std::string& name, std::shared_ptr<Material> material) {
    Node& n = scene.CreateNode(name, &parent);
    // The renderer and the caller share this mesh, so geometry the caller fills in afterwards is
    // what gets drawn.
    auto mesh = ToolMeshKit::NewMesh(name);
    auto& r = n.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.SetMaterial(std::move(material));
    return mesh;
}

FurToolNodes BuildFurToolBase(Scene& scene, Node* parent, const std::string& name, const Vec3& particleAt) {
    FurToolNodes n;
    n.root = &scene.CreateNode(name, parent);
    n.all = &scene.CreateNode("All", n.root);
    n.model = &scene.CreateNode("Model", n.all);
    n.onlyModel = &scene.CreateNode("OnlyModel", n.model);
    n.particle = &scene.CreateNode("Particle", n.all);
    // The particle node is a sibling of Model, so tweens that turn Model leave it alone, while
    // moving All carries both.
    n.particle->SetLocalPosition(particleAt);
    return n;
}

void AddFurToolGrip(Node& all, PhysicsWorld& physics, const Module_LayerIndex& layers, const Vec3& size, const Vec3& centre) {
    // The touch ray of the tool hand includes this layer, and the box sits on the node that
    // follows the finger, so the grip moves with the tool.
    all.SetLayer(layers.HandleObj);
    all.AddComponent<BoxCollider>(physics, size, centre);
}

ParticleSystem& AddFurSpray(Node& node, PhysicsWorld& physics, const Module_LayerIndex& layers, const FurSprayLook& look) {
    auto& ps = node.AddComponent<ParticleSystem>(physics, look.seed);
    ParticleMainModule& main = ps.Main();
    // The spray must stay silent until the step plays it.
    main.playOnAwake = false;
    main.duration = 1.0f;
    main.startLifetime = look.lifetime;
    main.startSpeed = look.speed;
    main.startSize = look.size;
    main.startRotation = look.rotation;
    main.startColor = look.color;
    main.gravityModifier = look.gravity;
    // In world space, particles already in the air keep their own path when the tool moves on.
    main.simulationSpace = ParticleSimulationSpace::World;
    main.maxParticles = look.maxParticles;
    ps.SetEmissionRate(look.rate);
    ps.Shape().type = ParticleShapeType::Cone;
    ps.Shape().angle = look.coneAngle;
    ps.Shape().radius = look.coneRadius;
    ps.SizeOverLifetime() = look.sizeOverLifetime;
    if (look.collides) {
        ParticleCollisionModule& hit = ps.Collision();
        hit.enabled = true;
        // Only the layer the strand boxes are put on, so the particles do not collide with the
        // customer's body or the tool's own grip.
        hit.collidesWith = LayerBit(layers.ColliderObj);
        hit.bounce = 0.0f;
        hit.dampen = look.dampen;
        hit.lifetimeLoss = look.lifetimeLoss;
        hit.sendCollisionMessages = true;
    }
    node.AddComponent<ParticleRenderer>();
    return ps;
}

void RegisterFurToolPrefab(AssetCache& cache, const std::string& name, std::function<Node&(Scene&, Node*)> build) {
    // Both values are captured by copy because the lambdas can run long after this call has
    // returned.
    cache.RegisterBuilt<Prefab>(name, [name, build] { return std::make_shared<Prefab>(name, build); });
}
} // namespace atelier
