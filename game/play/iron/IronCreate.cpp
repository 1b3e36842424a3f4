/*
 * Prepares the customer's garment for pressing and then builds the iron that presses it. Pressing
 * is painting: the creased normal map is laid on a piece's material, the iron's painter changes
 * it, and a counter compares the result with the start. Some of the setup has to wait, so it is
 * scheduled into m_pending and checks a life token before it touches its piece or texture again.
 * The view and the counters end up in IronFacade, which is how the play state reaches them.
 */
#include "game/play/iron/IronCreate.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/MaterialCloner.hpp"
#include "engine/paint/Paintable.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/paint/SeamFixer.hpp"
#include "engine/paint/SurfaceHitProvider.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/StepBuildError.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/iron/IronAssets.hpp"
#include "game/play/iron/IronFacade.hpp"
#include "game/play/iron/IronView.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_IronSettings.hpp"

#include <stdexcept>
#include <string>

namespace atelier {
namespace {
// The garment's paintable pieces: a combined template carries them on its ModelClass; a separate
// garment keeps its own below the cloth point.
const ModelClass* ClothClass(const ModelView& view) {
    // A ModelClass on the model's own node wins; the cloth point is searched only when there is
    // none. The result may be null, so the caller has to check it.
    if (view.M_Model)
        if (auto* c = view.M_Model->GetNode().GetComponent<ModelClass>()) return c;
    return view.m_ClothPoint ? view.m_ClothPoint->GetComponentInChildren<ModelClass>(true) : nullptr;
}

void AddBox(PhysicsWorld& physics, Node& node, const Mesh& mesh, float grow) {
    const Bounds b = mesh.ComputeBounds();
    node.AddComponent<BoxCollider>(physics, (b.max - b.min) * grow + Vec3(0.01f), b.Center());
}

// The texture is held as a bare pointer across the one-frame wait, so its life token travels along
// by value and is tested before the pointer is used. If the garment went away during that frame,
// nothing happens.
Sequence AfterFrameIE(SequenceScheduler& scheduler, PaintableTexture* texture, std::weak_ptr<const void> life) {
    co_await scheduler.NextFrame();
    if (life.expired()) co_return;
    texture->SetConversion(PaintConversion::NormalMap);
    if (auto* r = texture->GetNode().GetComponent<Renderer>())
        for (const auto& m : r->Materials())
            if (m) m->EnableKeyword(ToonKeywords::NormalMap);
}
} // namespace

IronCreate::IronCreate(AssetCache& cache, SequenceScheduler& scheduler, PhysicsWorld& physics, LevelCreate& levelCreate,
                       LevelFacade& levelFacade,
                       ModelFacade& modelFacade, IronFacade& facade, StageRigObjects& stage, PlayerInputState& input,
                       const PlayProcessState_IronSettings& settings, const Module_LayerIndex& layers)
    : m_scheduler(scheduler), m_physics(physics), m_levelCreate(levelCreate), m_levelFacade(levelFacade), m_modelFacade(modelFacade),
      m_facade(facade), m_stage(stage), m_input(input), m_settings(settings), m_layers(layers), m_loader(cache) {}

// The delayed counter callbacks capture this builder, so they have to be dropped before its
// members go.
IronCreate::~IronCreate() { m_pending.Clear(); }

void IronCreate::Initialize() {
    // The garment goes first: when M_setIronCloth throws because there is nothing to iron,
    // M_createIron is not reached and the old tools stay as they are.
    m_levelCreate.Plug("11", [this](const std::vector<std::string>&) {
        StepBuildError::Guard(m_levelFacade, m_levelCreate, [this] {
            M_setIronCloth();
            M_createIron();
        });
    });
}

// Throws when the customer has no ModelClass or its m_ClothPaint is empty. Null entries in that
// list are skipped.
void IronCreate::M_setIronCloth() {
    ModelView& view = m_modelFacade.RequireView(0);
    const ModelClass* cls = ClothClass(view);
    if (!cls || cls->m_ClothPaint.empty())
        throw std::logic_error("iron: the customer's garment has no pieces to iron");
    // Counters from an earlier build must not weigh in IronedShare. This only empties the list;
    // the components themselves stay on their pieces.
    m_facade.ClearChangeCounters();
    for (Node* piece : cls->m_ClothPaint)
        if (piece) M_setIronClothPiece(*piece);
    // A finger on her (and not on the iron) turns her: she is found on the layer Model.
    if (Node* root = view.M_SelfTransform; root && !root->Find(ModelGrabName)) {
        Node& grab = root->GetScene().CreateNode(ModelGrabName, root);
        grab.SetLayer(m_layers.Model);
        // The centre at half the height makes the 1.7 tall box reach from the root's origin, y 0,
        // up to y 1.7. The search by name above keeps a second box from being added when the same
        // model is ironed again.
        grab.AddComponent<BoxCollider>(m_physics, Vec3(0.55f, 1.7f, 0.4f), Vec3(0, 0.85f, 0));
    }
}

// Makes one piece paintable and schedules its counter. The order matters: whether the piece is
// already prepared is read before this method adds its own PaintableTexture, otherwise a fresh
// piece would look prepared as well and its mesh would not be seam-fixed.
void IronCreate::M_setIronClothPiece(Node& piece) {
    auto* renderer = piece.GetComponent<Renderer>();
    if (!renderer || !renderer->DrawnMesh()) throw std::logic_error("iron: garment piece \"" + piece.Name() + "\" has no mesh");
    piece.SetLayer(m_layers.IronCloth);
    // A piece an earlier step made paintable (painted, brushed) keeps its collider, its own
    // materials with what was painted on them, and its seam-fixed mesh.
    const bool prepared = !piece.GetComponents<PaintableTexture>().empty();
    if (!piece.GetComponent<BoxCollider>()) AddBox(m_physics, piece, *renderer->DrawnMesh(), 1.0f);
    if (!piece.GetComponent<Paintable>()) piece.AddComponent<Paintable>();
    // Has to be on the piece before _BumpMap is set below, so that the creases land on the piece's
    // own material and not on one shared with others.
    if (!piece.GetComponent<MaterialCloner>()) piece.AddComponent<MaterialCloner>();
    // The piece's own (cloned) material wears the creased cloth.
    ResourceLoader& loader = m_loader;
    const auto crease = loader.Load<Texture>(std::string("resources://") + IronAssets::CreaseTexture);
    // The loaded texture may be in use elsewhere, so the piece gets a Texture object of its own.
    auto own = std::make_shared<Texture>(*crease);
    if (renderer->Materials().empty() || !renderer->Materials().front())
        throw std::logic_error("iron: garment piece \"" + piece.Name() + "\" has no material");
    renderer->Materials().front()->SetTexture("_BumpMap", std::move(own));
    // A prepared piece gets this PaintableTexture beside those it already has, which is why the
    // counter later looks for its texture by slot name.
    M_setIronClothPieceTexture(piece.AddComponent<PaintableTexture>());
    // Strokes that reach an island's edge leave no unpressed rim there.
    if (!prepared) {
        // The two renderer kinds store their mesh differently, hence the two branches. A renderer
        // of another kind keeps its mesh.
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer))
            skinned->SetSharedMesh(SeamFixer::Generate(*skinned->SharedMesh(), 0, 1e-6f, 0.005f));
        else if (auto* plain = dynamic_cast<MeshRenderer*>(renderer))
            plain->SetMesh(SeamFixer::Generate(*plain->GetMesh(), 0, 1e-6f, 0.005f));
    }
    Node* p = &piece;
    // The piece can be destroyed during the delay, so the callback uses the bare pointer only
    // while this token is alive.
    std::weak_ptr<const void> life = piece.LifeToken();
    m_pending += m_scheduler.After(CounterDelay, [this, p, life] {
        if (!life.expired()) M_setIronClothPieceChangeCounters(*p);
    });
}

void IronCreate::M_setIronClothPieceTexture(PaintableTexture& texture) {
    // M_setIronClothPieceChangeCounters finds the texture by this same slot name, so the two have
    // to change together.
    texture.SetSlot("_BumpMap", 0);
    texture.SetGroup(IronAssets::PaintGroup);
    m_pending += m_scheduler.Start(AfterFrameIE(m_scheduler, &texture, texture.LifeToken()));
}

// Runs after CounterDelay, when the seam-fixed mesh is already in place. Of several textures on
// _BumpMap the last one found is watched. A piece without such a texture or without a renderer
// gets no counter and so has no part in the ironed share.
void IronCreate::M_setIronClothPieceChangeCounters(Node& piece) {
    PaintableTexture* texture = nullptr;
    for (PaintableTexture* t : piece.GetComponents<PaintableTexture>())
        if (t->SlotName() == "_BumpMap") texture = t;
    auto* renderer = piece.GetComponent<Renderer>();
    if (!texture || !renderer) return;
    auto& counter = piece.AddComponent<ChangeCounter>();
    counter.Watch(*texture, renderer->DrawnMesh(), texture->StartTexture());
    m_facade.AddChangeCounter(counter);
}

IronView& IronCreate::M_createIron() {
    m_levelCreate.ControlObjShowEffect();
    Node& tools = m_stage.controlObjs;
    Scene& scene = tools.GetScene();
    // Clears the previous tools before the iron is made under the same parent; done afterwards, it
    // would remove the new iron too. Children already waiting to be destroyed are passed over.
    for (const auto& child : tools.Children())
        if (!child->IsDestroyPending()) scene.Destroy(*child);
    auto prefab = m_loader.Load<Prefab>(std::string("resources://") + IronAssets::BaseTemplate);
    Node& root = prefab->Instantiate(scene, &tools);
    root.SetLocalPosition(Vec3(0));
    auto* view = root.GetComponent<IronView>();
    if (!view) throw std::logic_error(std::string("iron: template \"") + IronAssets::BaseTemplate + "\" has no IronView");
    // Setup checks the template's fields, so mHitScreen can be used below without a test. It calls
    // M_endCreateIron before it returns, which means the iron's model is in place by then.
    view->Setup(m_facade, m_settings, tools, float(ScreenLayout::ReferenceHeight),
                [this](IronView& v) { M_endCreateIron(v); });
    // The painter looks through the main camera at the finger; touches are y up, screens y down.
    view->mHitScreen->SetHitProvider(SurfaceHitProvider::Make(m_stage.mainCamera, m_physics, ScreenLayout::ReferenceSize()));
    // The painter keeps the lambda, so it captures the input state and not this builder.
    PlayerInputState* input = &m_input;
    // No point is given while no finger is down. Otherwise y is turned over: a touch 100 above the
    // bottom becomes ReferenceHeight - 100 from the top.
    view->mHitScreen->SetPointer([input]() -> std::optional<Vec2> {
        if (!input->HandleStay.Value()) return std::nullopt;
        const Vec3 p = input->MousePosition.Value();
        return Vec2(p.x, float(ScreenLayout::ReferenceHeight) - p.y);
    });
    return *view;
}

// Empties mOnlyModel before the model goes in. The children are destroyed immediately because the
// loop ends only when ChildCount has dropped to zero.
void IronCreate::M_endCreateIron(IronView& view) {
    Node& only = *view.mOnlyModel;
    Scene& scene = only.GetScene();
    while (only.ChildCount() > 0) scene.DestroyImmediate(*only.Child(only.ChildCount() - 1));
    auto prefab = m_loader.Load<Prefab>(std::string("resources://") + IronAssets::IronTemplate);
    Node& model = prefab->Instantiate(scene, &only);
    model.SetLocalPosition(Vec3(0));
    model.SetLocalEulerDegrees(Vec3(-181.117f, 85.755f, -78.76f));
    model.SetLocalScale(Vec3(0.6f));
    // The iron is found by the finger on the layer HandleObj, a little bigger than it looks.
    std::vector<MeshRenderer*> parts;
    model.GetComponentsInChildren<MeshRenderer>(parts, true);
    for (MeshRenderer* r : parts) {
        // Parts without a mesh have no bounds to build a box from and keep their layer.
        if (!r->GetMesh()) continue;
        r->GetNode().SetLayer(m_layers.HandleObj);
        // With 1.4 a part 0.1 wide gets a box 0.15 wide (0.1 * 1.4 + 0.01).
        AddBox(m_physics, r->GetNode(), *r->GetMesh(), 1.4f);
    }
}
} // namespace atelier
