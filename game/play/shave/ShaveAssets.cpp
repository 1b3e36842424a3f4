#include "game/play/shave/ShaveAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/fur/FurToolAssets.hpp"
#include "game/play/shave/IShaveView.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/tools/ToolMeshKit.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <cmath>
#include <memory>

namespace atelier {
namespace {
using K = ToolMeshKit;

std::shared_ptr<Material> ShaveToolToon(const std::string& name, Color c, Color shadow, float rim = 0.2f) {
    return FurToolToon(name, c, shadow, 0.4f, rim);
}

template <class View> Node& BuildShaveToolBase(Scene& scene, Node* parent, const std::string& name, const Vec3& particleAt) {
    const FurToolNodes n = BuildFurToolBase(scene, parent, name, particleAt);
    auto& view = n.root->AddComponent<View>();
    view.m_Root = n.root;
    view.m_All = n.all;
    view.m_Model = n.model;
    view.m_OnlyModel = n.onlyModel;
    view.m_Particle = n.particle;
    return *n.root;
}

// The foam can, upright in its own frame: a pastel can with a label, a shoulder and a nozzle
// button pointing to the front. The frame is turned back against the authored (-104.762, 0, 0)
// and scaled against 0.8, so the can stands upright at its true size once put in.
constexpr float kCanTilt = 104.762f;
constexpr float kCanScale = 1.0f / 0.8f;

Node& BuildFoamKitModel(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("FoamKit_1", parent);
    Node& body = scene.CreateNode("Can", &root);
    body.SetLocalEulerDegrees(Vec3(kCanTilt, 0, 0));
    body.SetLocalScale(Vec3(kCanScale));
    const Color sky(0.55f, 0.82f, 1.0f, 1), skyShadow(0.36f, 0.6f, 0.86f, 1);
    std::shared_ptr<Mesh> m;
    m = FurToolPart(scene, body, "Body", ShaveToolToon("Mat_FoamKit_Body", sky, skyShadow));
    K::Lathe(*m, K::At({0, 0, 0}), {{0.028f, -0.070f}, {0.032f, -0.066f}, {0.032f, 0.040f}, {0.027f, 0.052f}, {0.014f, 0.058f}});
    m = FurToolPart(scene, body, "Label", ShaveToolToon("Mat_FoamKit_Label", Color(1, 1, 1, 1), Color(0.84f, 0.86f, 0.92f, 1)));
    K::Cylinder(*m, K::At({0, 0, 0}), 0.0326f, 0.0326f, -0.030f, 0.020f, 24, false);
    m = FurToolPart(scene, body, "Bubbles", ShaveToolToon("Mat_FoamKit_Bubbles", Color(1.0f, 0.66f, 0.78f, 1), Color(0.85f, 0.48f, 0.62f, 1)));
    for (int i = 0; i < 5; ++i) {
        const float a = -0.9f + 0.45f * static_cast<float>(i);
        K::Sphere(*m, K::At({std::sin(a) * 0.033f, -0.005f + 0.009f * static_cast<float>(i % 2), -std::cos(a) * 0.033f}),
                  Vec3(0.005f + 0.0015f * static_cast<float>(i % 3)), 8);
    }
    // The button: child 1, pressed along its parent's -z (down the can) while spraying.
    Node& button = scene.CreateNode("Button", &root);
    const Quat tilt = EulerDegrees(kCanTilt, 0, 0);
    button.SetLocalPosition(tilt * Vec3(0, 0.058f * kCanScale, 0));
    button.SetLocalRotation(tilt);
    button.SetLocalScale(Vec3(kCanScale));
    m = FurToolPart(scene, button, "Cap", ShaveToolToon("Mat_FoamKit_Cap", Color(1.0f, 0.62f, 0.74f, 1), Color(0.82f, 0.44f, 0.62f, 1)));
    K::Lathe(*m, K::At({0, 0, 0}), {{0.016f, 0.0f}, {0.017f, 0.012f}, {0.012f, 0.020f}, {0.0f, 0.022f}});
    K::Cylinder(*m, K::At({0, 0.012f, 0.012f}, {90, 0, 0}), 0.0045f, 0.0045f, 0.0f, 0.012f, 12);
    return root;
}

// The razor, upright in its own frame with the blade head at the top facing the front; turned
// and scaled back against the authored (-90, 0, 0) and 1.5.
constexpr float kRazorScale = 1.0f / 1.5f;

Node& BuildRazorModel(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Shave_1", parent);
    Node& body = scene.CreateNode("Razor", &root);
    body.SetLocalEulerDegrees(Vec3(90, 0, 0));
    body.SetLocalScale(Vec3(kRazorScale));
    std::shared_ptr<Mesh> m;
    m = FurToolPart(scene, body, "Handle", ShaveToolToon("Mat_Shave_Handle", Color(0.74f, 0.62f, 1.0f, 1), Color(0.52f, 0.44f, 0.82f, 1)));
    K::Lathe(*m, K::At({0, 0, 0}), {{0.008f, -0.11f}, {0.012f, -0.104f}, {0.011f, 0.02f}, {0.008f, 0.06f}});
    K::Torus(*m, K::At({0, -0.096f, 0}), 0.0118f, 0.0025f, 16, 6);
    m = FurToolPart(scene, body, "Head", ShaveToolToon("Mat_Shave_Head", Color(0.88f, 0.92f, 0.97f, 1), Color(0.56f, 0.6f, 0.72f, 1), 0.5f));
    K::Box(*m, K::At({0, 0.075f, 0.004f}, {-12, 0, 0}), Vec3(0.045f, 0.012f, 0.008f));
    m = FurToolPart(scene, body, "Blade", ShaveToolToon("Mat_Shave_Blade", Color(0.55f, 0.86f, 0.76f, 1), Color(0.36f, 0.66f, 0.62f, 1), 0.6f));
    K::Box(*m, K::At({0, 0.08f, 0.0125f}, {-12, 0, 0}), Vec3(0.043f, 0.004f, 0.0022f));
    return root;
}
} // namespace

void EquipFoamKit(IShaveView& view, PhysicsWorld& physics, const Module_LayerIndex& layers) {
    // Grabbed by the can (the finger holds the button; the can hangs below it).
    AddFurToolGrip(*view.m_All, physics, layers, Vec3(0.09f, 0.17f, 0.09f), Vec3(0, -0.09f, 0.01f));
    FurSprayLook foam;
    foam.seed = 57;
    foam.lifetime = ParticleFloat::Between(0.45f, 0.6f);
    foam.speed = ParticleFloat::Between(1.2f, 1.7f);
    foam.size = ParticleFloat::Between(0.03f, 0.055f);
    foam.rotation = ParticleFloat::Between(0, 360);
    foam.color = ParticleColor::Between(Color(1, 1, 1, 0.95f), Color(0.9f, 0.95f, 1.0f, 0.9f));
    foam.maxParticles = 300;
    foam.rate = 140.0f;
    foam.coneAngle = 11.0f;
    foam.coneRadius = 0.006f;
    foam.sizeOverLifetime = {true, 0.6f, 1.6f};
    foam.collides = true;
    foam.dampen = 0.9f;
    foam.lifetimeLoss = 0.5f;
    AddFurSpray(*view.m_Particle, physics, layers, foam);
}

void EquipShave(IShaveView& view, PhysicsWorld& physics, const Module_LayerIndex& layers) {
    AddFurToolGrip(*view.m_All, physics, layers, Vec3(0.07f, 0.2f, 0.07f), Vec3(0, -0.1f, 0.01f));
    // The shaving edge: on the razor layer, moved by a kinematic body so it reports entering the
    // foamed strands' triggers.
    Node& edge = *view.m_Particle;
    edge.SetLayer(Module_LayerIndex::RazorLayer);
    auto& body = edge.AddComponent<Rigidbody>(physics);
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& box = edge.AddComponent<BoxCollider>(physics, Vec3(0.075f, 0.045f, 0.8f), Vec3(0, 0, 0.2f));
    box.SetTrigger(true);
    // A fine mist of shaving cream ahead of the blade: it foams the strands the can missed, so the
    // razor can take every strand it passes over (it would otherwise leave up to a tenth of the
    // patch, more than the step lets stay).
    FurSprayLook mist;
    mist.seed = 61;
    mist.lifetime = ParticleFloat::Between(0.35f, 0.5f);
    mist.speed = ParticleFloat::Between(0.9f, 1.3f);
    mist.size = ParticleFloat::Between(0.012f, 0.024f);
    mist.color = ParticleColor::Between(Color(1, 1, 1, 0.85f), Color(0.85f, 0.93f, 1.0f, 0.75f));
    mist.maxParticles = 120;
    mist.rate = 90.0f;
    mist.coneAngle = 14.0f;
    mist.coneRadius = 0.02f;
    mist.collides = true;
    mist.dampen = 0.9f;
    mist.lifetimeLoss = 0.6f;
    AddFurSpray(edge, physics, layers, mist);
}

const std::vector<std::string>& ShaveTemplateNames() {
    static const std::vector<std::string> names = {FoamKitBaseName, "FoamKit_1", ShaveBaseName, "Shave_1"};
    return names;
}

void RegisterShaveAssets(AssetCache& cache) {
    auto add = [&](const std::string& name, std::function<Node&(Scene&, Node*)> build) { RegisterFurToolPrefab(cache, name, std::move(build)); };
    // The nozzle sits at the top of the can, which hangs 0.12 below the finger; the razor's edge at
    // the top of its head.
    add(FoamKitBaseName, [](Scene& s, Node* p) -> Node& { return BuildShaveToolBase<FoamKitView>(s, p, FoamKitBaseName, {0, -0.05f, 0.045f}); });
    add(ShaveBaseName, [](Scene& s, Node* p) -> Node& { return BuildShaveToolBase<ShaveView>(s, p, ShaveBaseName, {0.014f, -0.036f, 0.035f}); });
    add("FoamKit_1", [](Scene& s, Node* p) -> Node& { return BuildFoamKitModel(s, p); });
    add("Shave_1", [](Scene& s, Node* p) -> Node& { return BuildRazorModel(s, p); });
}
} // namespace atelier
