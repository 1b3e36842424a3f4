#include "game/play/sticky/StickyAssets.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/RenderingMode.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/play/fur/FurToolAssets.hpp"
#include "game/play/fur/Index2FurConfig.hpp"
#include "game/play/sticky/StickyView.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/tools/ToolMeshKit.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <cmath>
#include <memory>

namespace atelier {
namespace {
using K = ToolMeshKit;

std::shared_ptr<Material> StickyGunToon(const std::string& name, Color c, Color shadow, float rim = 0.2f) {
    return FurToolToon(name, c, shadow, 0.45f, rim);
}

// The builder puts the gun in at this authored offset; its frame is turned back against it, so
// the gun is drawn in the assembly's own axes: the barrel along +z (into the scene, towards her),
// the nozzle's tip at NozzleTip, the grip under the finger at the origin.
const Vec3 kGunAt(-0.0191f, -0.1113f, 0.0502f);
const Vec3 kGunRot(-147.167f, 188.092f, 141.715f);
constexpr float kGunScale = 1.2f;
const Vec3 kNozzleTip(0.0f, -0.012f, 0.078f);
constexpr float kGunYaw = 62.0f;

Node& BuildGunModel(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode(StickyModelName, parent);
    Node& gun = scene.CreateNode("Gun", &root);
    const Quat back = glm::inverse(EulerDegrees(kGunRot.x, kGunRot.y, kGunRot.z));
    gun.SetLocalRotation(back);
    gun.SetLocalScale(Vec3(1.0f / kGunScale));
    gun.SetLocalPosition(-(back * kGunAt) / kGunScale);
    // Seen from the side rather than from behind: the body swings out about the nozzle's tip, so
    // the nozzle still points where the spray flies.
    Node& side = scene.CreateNode("Side", &gun);
    const Quat yaw = EulerDegrees(0, kGunYaw, 0);
    side.SetLocalRotation(yaw);
    side.SetLocalPosition(kNozzleTip - yaw * kNozzleTip);
    Node& body = side;
    const Color mint(0.56f, 0.9f, 0.78f, 1), mintShadow(0.36f, 0.68f, 0.62f, 1);
    const Color coral(1.0f, 0.6f, 0.62f, 1), coralShadow(0.82f, 0.42f, 0.5f, 1);
    std::shared_ptr<Mesh> m = FurToolPart(scene, body, "Body", StickyGunToon("Mat_Sticky_Body", mint, mintShadow));
    // Barrel: a rounded tube along z.
    K::Lathe(*m, K::At({0, -0.012f, -0.012f}, {90, 0, 0}),
             {{0.0f, -0.05f}, {0.017f, -0.048f}, {0.021f, -0.03f}, {0.021f, 0.03f}, {0.016f, 0.05f}, {0.0f, 0.052f}});
    // Grip, leaning back like a real gun's.
    K::Box(*m, K::At({0, -0.058f, -0.036f}, {18, 0, 0}), Vec3(0.011f, 0.036f, 0.016f));
    m = FurToolPart(scene, body, "Trim", StickyGunToon("Mat_Sticky_Trim", coral, coralShadow));
    K::Box(*m, K::At({0, -0.036f, 0.006f}, {-12, 0, 0}), Vec3(0.006f, 0.014f, 0.005f)); // trigger
    K::Torus(*m, K::At({0, -0.012f, 0.036f}, {90, 0, 0}), 0.019f, 0.0035f, 20, 6);      // band at the front
    K::Box(*m, K::At({0, -0.092f, -0.047f}, {18, 0, 0}), Vec3(0.0125f, 0.006f, 0.018f)); // foot of the grip
    m = FurToolPart(scene, body, "Nozzle", StickyGunToon("Mat_Sticky_Nozzle", Color(1.0f, 0.82f, 0.4f, 1), Color(0.86f, 0.6f, 0.28f, 1), 0.5f));
    K::Cylinder(*m, K::At({0, -0.012f, 0.04f}, {90, 0, 0}), 0.009f, 0.0025f, 0.0f, 0.038f, 14);
    // The glue stick at the back, pale and glassy.
    auto stick = StickyGunToon("Mat_Sticky_Stick", Color(1.0f, 0.97f, 0.78f, 1), Color(0.9f, 0.84f, 0.6f, 1), 0.6f);
    m = FurToolPart(scene, body, "Stick", stick);
    K::Cylinder(*m, K::At({0, -0.012f, -0.098f}, {90, 0, 0}), 0.0075f, 0.0075f, 0.0f, 0.05f, 14);
    // The round window at the back shows what the glue camera sees.
    auto window = StickyGunToon("Mat_Sticky_Window", Color(1, 1, 1, 1), Color(0.8f, 0.85f, 0.9f, 1), 0.4f);
    m = FurToolPart(scene, body, "Window", window);
    K::Cylinder(*m, K::At({0, 0.012f, -0.05f}, {90, 0, 0}), 0.009f, 0.009f, -0.002f, 0.0f, 18);
    return root;
}

Node& BuildStickyGunBase(Scene& scene, Node* parent) {
    const FurToolNodes n = BuildFurToolBase(scene, parent, StickyBaseName, kNozzleTip);
    Node& root = *n.root;
    Node& particle = *n.particle;
    scene.CreateNode("Drop", &particle);
    scene.CreateNode("Spray", &particle);
    Node& cameraNode = scene.CreateNode("GlueCamera", &root);
    auto& camera = cameraNode.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetClipPlanes(0.01f, 10.0f);
    camera.SetDepth(-10); // before the main camera: its image is ready when the gun is drawn
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color(0, 0, 0, 1));
    auto& view = root.AddComponent<StickyView>();
    view.mRoot = &root;
    view.mAll = n.all;
    view.mModel = n.model;
    view.mOnlyModel = n.onlyModel;
    view.mParticle = &particle;
    view.mCamera = &cameraNode;
    return root;
}

// Rotation of each band's hinge for a strip peeled `peeled` bands back from the top: only the bands
// at the fold turn (a flat flap beyond it), so a fully peeled strip hangs folded at its lower edge.
float FoldShare(float peeled, int fromTop) {
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return clamp01(peeled - static_cast<float>(fromTop)) - clamp01(peeled - static_cast<float>(fromTop) - 1.0f);
}

constexpr float kFoldDegrees = 168.0f;
constexpr float kLift = 0.0035f;
constexpr float kAcross = 1.18f;

struct Band {
    Vec3 base;  // hinge point, bone space
    Vec3 hinge; // hinge axis, bone space
};

std::vector<Band> Bands(int index) {
    std::vector<Band> bands;
    for (int k = 0; k < GlueLinks; ++k) {
        const float down = 1.0f - static_cast<float>(k) / GlueLinks;
        const FurPatchPoint p = FurPatchSurface(index, 0, down, kLift);
        const FurPatchPoint up = FurPatchSurface(index, 0, down - 1.0f / GlueLinks, kLift);
        const Vec3 along = glm::normalize(up.position - p.position);
        // Turning about this axis swings the band above the hinge out of the skin and down.
        bands.push_back({p.position, glm::normalize(glm::cross(along, p.normal))});
    }
    return bands;
}

std::shared_ptr<AnimationClip> PeelClip(int index, const std::string& name, float peeled) {
    auto clip = std::make_shared<AnimationClip>(name);
    const std::vector<Band> bands = Bands(index);
    for (int k = 0; k < GlueLinks; ++k) {
        const float share = FoldShare(peeled, GlueLinks - 1 - k);
        clip->AddRotationKey("Glue_Link_" + std::to_string(k), 0, glm::angleAxis(glm::radians(kFoldDegrees * share), bands[static_cast<std::size_t>(k)].hinge));
    }
    clip->SetLength(1.0f);
    clip->SetLoop(false);
    return clip;
}

std::shared_ptr<AnimatorController> GlueController(int index) {
    using T = AnimatorParameterType;
    auto c = std::make_shared<AnimatorController>(std::string(GlueControllerName) + "_" + std::to_string(index));
    for (const char* trigger : {"Idle", "Tip", "Play"}) c->AddParameter(trigger, T::Trigger);
    c->AddParameter("PlayBlend", T::Float, 0);
    // Idle: flat on the skin. Tip: the glue has set and the top corner lifts, ready to be pulled.
    // Play: peeled back as far as the drag has pulled it.
    const float tip = 0.45f;
    c->AddState("Idle", PeelClip(index, "Glue_Idle", 0));
    c->AddState("Tip", PeelClip(index, "Glue_Tip", tip));
    std::vector<std::pair<float, std::shared_ptr<const AnimationClip>>> poses;
    for (int i = 0; i <= 4; ++i) {
        const float b = static_cast<float>(i) / 4.0f;
        poses.emplace_back(b, PeelClip(index, "Glue_Play_" + std::to_string(i), tip + (GlueLinks - tip) * b));
    }
    c->AddBlendState("Play", "PlayBlend", std::move(poses));
    for (const char* state : {"Idle", "Tip", "Play"}) {
        TransitionSpec to;
        to.conditions = {{state, ConditionMode::If}};
        to.duration = std::string_view(state) == "Play" ? 0.05f : 0.2f;
        to.canTransitionToSelf = false;
        c->AddTransition(AnimatorController::AnyStateName, state, to);
    }
    c->SetDefaultState("Idle");
    return c;
}

// One band between two rows of the patch, in the band's hinge space (drawn from both sides).
void BandMesh(Mesh& m, int index, float downFrom, float downTo, const Vec3& hinge) {
    const int across = 10, rows = 3;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= across; ++c) {
            const float a = -kAcross + 2.0f * kAcross * static_cast<float>(c) / across;
            const float d = downFrom + (downTo - downFrom) * static_cast<float>(r) / rows;
            const FurPatchPoint p = FurPatchSurface(index, a, d, kLift);
            m.positions.push_back(p.position - hinge);
            m.normals.push_back(p.normal);
            m.uv.push_back(Vec2((a / kAcross) * 0.5f + 0.5f, d));
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < across; ++c) {
            const auto i0 = static_cast<std::uint32_t>(r * (across + 1) + c);
            const std::uint32_t i1 = i0 + 1, i2 = i0 + across + 1, i3 = i2 + 1;
            for (std::uint32_t q : {i0, i1, i2, i1, i3, i2}) m.indices.push_back(q);
        }
}

std::shared_ptr<Material> StripMaterial(int index) {
    auto m = std::make_shared<Material>("Mat_Glue_" + std::to_string(index));
    CharacterMaterials::ApplyToonLook(*m, Color(1, 1, 1, 1), Color(0.78f, 0.86f, 0.95f, 1));
    m->SetColor("_MainColor", Color(0.0235f, 0.7333f, 1.0f, 0.5f));
    m->SetColor("_RimColor", Color(1, 1, 1, 0.5f));
    m->SetColor("_SpecColor", Color(1, 1, 1, 0.6f));
    m->SetFloat("_Glossiness", 0.8f);
    // A see-through film: the hair shows through it, the skin under it.
    ApplyRenderingMode(*m, RenderingMode::Fade);
    m->SetFloat(MaterialKeys::Cull, static_cast<float>(CullMode::Off));
    return m;
}

Node& BuildStrip(Scene& scene, Node* parent, int index, const std::shared_ptr<const AnimatorController>& controller) {
    const std::string name = GlueTemplateName(index);
    Node& root = scene.CreateNode(name, parent);
    Node& strip = scene.CreateNode("Strip", &root);
    const std::vector<Band> bands = Bands(index);
    // Each strip its own material: the step tweens its colour as the glue sets.
    auto material = StripMaterial(index);
    Node* link = &strip;
    Vec3 parentBase(0);
    for (int k = 0; k < GlueLinks; ++k) {
        Node& next = scene.CreateNode("Glue_Link_" + std::to_string(k), link);
        const Vec3 base = bands[static_cast<std::size_t>(k)].base;
        next.SetLocalPosition(base - parentBase);
        auto mesh = K::NewMesh("Mesh_" + name + "_" + std::to_string(k));
        const float downFrom = 1.0f - static_cast<float>(k) / GlueLinks;
        BandMesh(*mesh, index, downFrom, downFrom - 1.0f / GlueLinks, base);
        auto& r = next.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetMaterial(material);
        r.SetCastShadows(false);
        parentBase = base;
        link = &next;
    }
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(controller);
    return root;
}

// The drop of glue a glued strand shows (in place of the shaving step's foam): clear, a little blue.
std::shared_ptr<Material> GlueDropMaterial() {
    auto m = std::make_shared<Material>("Mat_Glue_Drop");
    CharacterMaterials::ApplyToonLook(*m, Color(0.82f, 0.95f, 1.0f, 0.75f), Color(0.55f, 0.8f, 0.95f, 1));
    m->SetColor("_RimColor", Color(1, 1, 1, 0.7f));
    m->SetColor("_SpecColor", Color(1, 1, 1, 0.8f));
    m->SetFloat("_Glossiness", 0.9f);
    ApplyRenderingMode(*m, RenderingMode::Fade);
    return m;
}

// The drop of glue at the nozzle while the gun is ready: a slow, falling drip.
FurSprayLook StickyDropLook() {
    FurSprayLook drop;
    drop.seed = 83;
    drop.lifetime = ParticleFloat::Between(0.5f, 0.7f);
    drop.speed = ParticleFloat::Between(0.02f, 0.05f);
    drop.size = ParticleFloat::Between(0.008f, 0.013f);
    drop.color = ParticleColor::Between(Color(1.0f, 0.95f, 0.7f, 0.95f), Color(0.85f, 0.97f, 1.0f, 0.9f));
    drop.gravity = 0.05f;
    drop.maxParticles = 20;
    drop.rate = 6.0f;
    drop.coneAngle = 5.0f;
    drop.coneRadius = 0.002f;
    return drop;
}

FurSprayLook StickySprayLook() {
    FurSprayLook spray;
    spray.seed = 89;
    spray.lifetime = ParticleFloat::Between(0.45f, 0.6f);
    spray.speed = ParticleFloat::Between(1.3f, 1.8f);
    spray.size = ParticleFloat::Between(0.018f, 0.032f);
    spray.rotation = ParticleFloat::Between(0, 360);
    spray.color = ParticleColor::Between(Color(0.55f, 0.88f, 1.0f, 0.85f), Color(1.0f, 0.96f, 0.72f, 0.8f));
    spray.maxParticles = 260;
    spray.rate = 130.0f;
    spray.coneAngle = 10.0f;
    spray.coneRadius = 0.004f;
    spray.sizeOverLifetime = {true, 0.7f, 1.4f};
    spray.collides = true;
    spray.dampen = 0.95f;
    spray.lifetimeLoss = 0.6f;
    return spray;
}
} // namespace

std::string GlueTemplateName(int bodyPart) { return "Glue_" + std::to_string(bodyPart); }

const std::vector<std::string>& StickyTemplateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out = {StickyBaseName, StickyModelName};
        for (int i = Index2FurConfig::FirstIndex; i <= Index2FurConfig::LastIndex; ++i) out.push_back(GlueTemplateName(i));
        return out;
    }();
    return names;
}

void EquipSticky(StickyView& view, PhysicsWorld& physics, const Module_LayerIndex& layers) {
    // The finger holds the gun by its grip; the barrel lies just above and ahead of it.
    AddFurToolGrip(*view.mAll, physics, layers, Vec3(0.07f, 0.15f, 0.16f), Vec3(0, -0.03f, -0.01f));
    AddFurSpray(*view.mParticle->Find("Drop"), physics, layers, StickyDropLook());
    AddFurSpray(*view.mParticle->Find("Spray"), physics, layers, StickySprayLook());
}

const std::shared_ptr<Material>& GlueDrop() {
    static const std::shared_ptr<Material> material = GlueDropMaterial();
    return material;
}

void RegisterStickyAssets(AssetCache& cache) {
    auto add = [&](const std::string& name, std::function<Node&(Scene&, Node*)> build) { RegisterFurToolPrefab(cache, name, std::move(build)); };
    add(StickyBaseName, [](Scene& s, Node* p) -> Node& { return BuildStickyGunBase(s, p); });
    add(StickyModelName, [](Scene& s, Node* p) -> Node& { return BuildGunModel(s, p); });
    for (int i = Index2FurConfig::FirstIndex; i <= Index2FurConfig::LastIndex; ++i) {
        cache.RegisterBuilt<AnimatorController>(std::string(GlueControllerName) + "_" + std::to_string(i),
                                                [i] { return GlueController(i); });
        cache.RegisterBuilt<Prefab>(GlueTemplateName(i), [i] {
            std::shared_ptr<const AnimatorController> controller = GlueController(i);
            return std::make_shared<Prefab>(GlueTemplateName(i), [i, controller](Scene& scene, Node* parent) -> Node& {
                return BuildStrip(scene, parent, i, controller);
            });
        });
    }
}
} // namespace atelier
