/*
 * Builds the gluing step of a level: the hair patch, the glue colliders on its strands, the strip
 * on the same bone, and the gun with its camera. Initialize registers two callbacks with
 * LevelCreate under "9": the first makes the patch early, the second runs the other parts in a
 * fixed order. The parts find each other through StickyFacade, which holds the patch, the strip
 * and its bands. M_createSticky hands this builder to the gun view's Setup, and M_endCreateSticky
 * completes a view with its model, camera image and grip size.
 */
#include "game/play/sticky/StickyCreate.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/play/fur/FurCreate.hpp"
#include "game/play/fur/FurStepBuild.hpp"
#include "game/play/fur/Index2FurConfig.hpp"
#include "game/play/sticky/GlueAnimator.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/play/sticky/StickyAssets.hpp"
#include "game/play/sticky/StickyFacade.hpp"
#include "game/play/sticky/StickyFurCollider.hpp"
#include "game/play/sticky/StickyView.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_StickySettings.hpp"

#include <fmt/format.h>

namespace atelier {
namespace {
// Parents come before children, so for a strip, where each band is nested in the one below, the
// list runs from the bottom band to the top.
void StickyCollectTree(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (const auto& child : node.Children()) StickyCollectTree(*child, out);
}

// Depth first, first match wins. A match already marked for destruction is passed over, but its
// children are still searched.
Node* StickyFindByName(Node& under, const std::string& name) {
    if (under.Name() == name && !under.IsDestroyPending()) return &under;
    for (const auto& child : under.Children())
        if (Node* found = StickyFindByName(*child, name)) return found;
    return nullptr;
}
} // namespace

using Build = FurStepBuild;

// Positions and Euler degrees are in the stage's space, and the last number is the orthographic
// size; M_endCreateSticky uses 0.25 when that size isn't above zero.
GlueCameraInfo CameraInfo::M_GetSize(int index) {
    switch (index) {
    case 1: return {{0, 0, 0}, {-180, 0, 180}, 0.25f};
    case 2: return {{-0.005f, 1.107f, -2}, {-180, 180, 180}, 0.3f};
    case 3: return {{0, 0, 0}, {-180, 180, 180}, 0.25f};
    case 4: return {{0.037f, 1.129f, -2}, {-180, 180, 180}, 0.45f};
    case 5: return {{0, 1.019f, -2}, {-180, 180, 180}, 0.3f};
    case 6: return {{0.047f, 0.971f, -1}, {-180, 180, 180}, 0.3f};
    case 7: return {{-0.016f, 1.229f, -2}, {-180, 180, 180}, 0.25f};
    default: return {};
    }
}

StickyCreate::StickyCreate(LevelCreate& levelCreate, LevelFacade& levelFacade, ModelFacade& modelFacade,
                           StickyFacade& facade, AssetCache& cache, PhysicsWorld& physics, EventBus& bus,
                           const PlayProcessState_StickySettings& settings, Module_LayerIndex& layers)
    : m_levelCreate(levelCreate), m_levelFacade(levelFacade), m_facade(facade), m_cache(cache), m_physics(physics),
      m_bus(bus), m_settings(settings), m_layers(layers), m_furCreate(cache, physics, modelFacade, levelFacade, layers) {}

// Both callbacks capture a bare this, so this object must outlive any call LevelCreate makes to
// them.
void StickyCreate::Initialize() {
    m_levelCreate.PlugPreBuild("9", [this](const std::vector<std::string>& fields) { M_preSetSticky(fields); });
    m_levelCreate.Plug("9", [this](const std::vector<std::string>& fields) { M_build(fields); });
}

int StickyCreate::M_bodyPart() const { return Build::BodyPart(m_levelFacade); }

void StickyCreate::M_preSetSticky(const std::vector<std::string>& fields) {
    m_entry = Build::EntryText(fields);
    Node& fur = m_furCreate.M_preCreateFur(m_levelFacade.TargetIndexes(), m_entry);
    m_facade.SetFur(&fur);
}

void StickyCreate::M_build(const std::vector<std::string>& fields) {
    m_entry = Build::EntryText(fields);
    // Has to come first: the strand and strip steps below read the patch back from the facade, and
    // the callback stores a newly grown one there.
    Build::GrowPatchIfNone(m_facade.Fur(), [this](Node& fur) { m_facade.SetFur(&fur); }, m_levelCreate, m_levelFacade, m_furCreate,
                           m_bus, fields, m_entry);
    M_setStickyModel();
    M_setStickyFur();
    M_setStickyGlue();
    // The gun comes last, so the facade already holds the patch and the strip when the view's
    // Setup receives it.
    M_createSticky();
}

void StickyCreate::M_setStickyModel() { m_furCreate.M_setModel(M_bodyPart(), m_entry); }

void StickyCreate::M_setStickyFur() {
    Build::EquipStrands<StickyFurCollider>(m_facade.Fur(), m_physics, m_layers, [this](Node& hair) {
        hair.AddComponent<StickyFurCollider>(m_bus, m_facade);
        // Its cover shows glue, not foam.
        if (Node* strand = hair.Parent())
            if (Node* puff = strand->Find(FurFoamNodeName))
                if (auto* r = puff->GetComponent<MeshRenderer>()) r->SetMaterial(GlueDrop());
    });
}

void StickyCreate::M_setStickyGlue() {
    const int bodyPart = M_bodyPart();
    Node* fur = m_facade.Fur();
    // The strip lies on the same bone as the patch.
    Node* bone = fur ? fur->Parent() : nullptr;
    // Without a patch, or with one that has no parent, the bone is looked up by the body part's
    // bone name.
    if (!bone) bone = m_furCreate.M_getFurParent(std::string(Index2FurConfig::M_GetBoneName(bodyPart).name));
    // Tested before the load because the template's name is made from the body part's number.
    if (!bone || !Index2FurConfig::IsBodyPart(bodyPart))
        throw FurError(fmt::format("fur: level {} entry \"{}\": body part {} has no bone for the wax strip",
                                   m_levelFacade.Level(), m_entry, bodyPart));
    ResourceLoader loader(m_cache);
    Node& glue = loader.Load<Prefab>("resources://" + GlueTemplateName(bodyPart))->Instantiate(bone->GetScene(), bone);
    // BuildStrip shapes the bands in bone space, so only an identity transform lays them on the
    // skin; Quat takes w first, so (1, 0, 0, 0) is no rotation.
    glue.SetLocalPosition(Vec3(0));
    glue.SetLocalRotation(Quat(1, 0, 0, 0));
    glue.SetLocalScale(Vec3(1));
    m_facade.SetGlue(&glue);
    std::vector<Node*> anchors;
    // The tree is glue, then "Strip", then the first band; collecting from that band gives all
    // GlueLinks (8) of them and leaves out the two holders.
    if (Node* strip = glue.Child(0))
        if (Node* first = strip->Child(0)) StickyCollectTree(*first, anchors);
    for (Node* a : anchors) {
        a->SetLayer(m_layers.Glue);
        auto& body = a->AddComponent<Rigidbody>(m_physics);
        // The peel animation turns the bands, so the bodies must follow their nodes and not be
        // driven by forces.
        body.SetKinematic(true);
        body.SetUseGravity(false);
    }
    m_facade.SetGlues(anchors);
    if (Animator* animator = glue.GetComponent<Animator>()) glue.AddComponent<GlueAnimator>(m_bus, *animator);
}

void StickyCreate::M_createSticky() {
    m_levelCreate.ControlObjShowEffect();
    Node& tools = m_levelCreate.ControlObjs();
    // Clears the previous tool, so the stage doesn't end up with two guns.
    Build::DestroyChildren(tools);
    Node& root = Build::InstantiateTool(m_cache, tools, StickyBaseName);
    StickyView* view = root.GetComponent<StickyView>();
    if (!view) throw std::logic_error(fmt::format("sticky: template \"{}\" has no gun view", StickyBaseName));
    // Adds the grip collider and both sprays, so they are in place before Setup runs.
    EquipSticky(*view, m_physics, m_layers);
    view->Setup(m_facade, m_settings, *this, m_levelFacade, tools);
}

// The gun is drawn swung out to the side of its grip; the grip's box grows to take in the drawn
// body too, so a finger on the gun as the player sees it picks it up.
void StickyCreate::M_gripOverBody(StickyView& view, Node& model) {
    Node* body = StickyFindByName(model, "Body");
    auto* grip = view.mAll ? view.mAll->GetComponent<BoxCollider>() : nullptr;
    const auto* renderer = body ? body->GetComponent<MeshRenderer>() : nullptr;
    const Mesh* mesh = renderer ? renderer->DrawnMesh() : nullptr;
    // With nothing drawn to measure, the grip keeps the size EquipSticky gave it.
    if (!grip || !mesh || mesh->positions.empty()) return;
    const Bounds drawn = mesh->ComputeBounds();
    // Takes a point from the body's local space through world space into the grip's.
    const Mat4 toGrip = view.mAll->WorldToLocal() * body->LocalToWorld();
    // Starting from the present box means the grip can grow but not shrink.
    Vec3 lo = grip->Center() - grip->Size() * 0.5f, hi = grip->Center() + grip->Size() * 0.5f;
    // Each bit of corner picks max or min on one axis: corner 5 is binary 101, so max x, min y,
    // max z. All eight are needed because the body is turned against the grip, and any corner may
    // end up outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? drawn.max.x : drawn.min.x, (corner & 2) ? drawn.max.y : drawn.min.y,
                     (corner & 4) ? drawn.max.z : drawn.min.z);
        const Vec3 q(toGrip * Vec4(p, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    grip->SetCenter((lo + hi) * 0.5f);
    grip->SetSize(hi - lo);
}

void StickyCreate::M_endCreateSticky(StickyView& view) {
    // These numbers match kGunAt, kGunRot and kGunScale in StickyAssets.cpp, whose model is built
    // with their inverse. Change both together, or the gun is drawn tilted, shifted or at the
    // wrong size.
    Node& model = Build::PutModelIn(m_cache, *view.mOnlyModel, StickyModelName, Vec3(-0.0191f, -0.1113f, 0.0502f),
                                    Vec3(-147.167f, 188.092f, 141.715f), 1.2f);
    // The glue camera: placed in the stage's space by the body part, looking at the patch and the
    // strip; its image is the gun's little window.
    const GlueCameraInfo info = CameraInfo::M_GetSize(M_bodyPart());
    Node& cameraNode = *view.mCamera;
    const Node& stage = m_levelCreate.ControlObjs();
    // The table's pose is relative to the stage, so it is turned into world space here and the
    // stage can stand anywhere.
    cameraNode.SetPosition(stage.TransformPoint(info.position));
    cameraNode.SetRotation(stage.Rotation() * EulerDegrees(info.rotation.x, info.rotation.y, info.rotation.z));
    if (Camera* camera = cameraNode.GetComponent<Camera>()) {
        camera->SetOrthographicSize(info.size > 0 ? info.size : 0.25f);
        // The image takes in just these two layers; M_setStickyGlue puts the strip's bands on
        // Glue.
        camera->SetCullingMask(LayerBit(m_layers.ColliderObj) | LayerBit(m_layers.Glue));
        // Made once and kept, so guns built later draw into the same texture.
        if (!m_glueImage)
            m_glueImage = std::make_shared<Texture>(Texture::RenderTarget(GlueImageName, GlueImageSize, GlueImageSize));
        camera->SetTargetTexture(m_glueImage);
    }
    // Needs the model already placed under the view, since it measures the body through its world
    // transform.
    M_gripOverBody(view, model);
    // Follows the camera setup above, which creates the image on first use.
    if (Node* window = StickyFindByName(model, "Window"))
        if (auto* r = window->GetComponent<MeshRenderer>())
            if (Material* m = r->GetMaterial()) m->SetTexture("_MainTex", m_glueImage);
}
} // namespace atelier
