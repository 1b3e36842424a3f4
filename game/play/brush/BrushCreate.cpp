/*
 * Sets up the pattern-brushing step when the level reaches its step code. Build first checks that
 * each offered pattern has a material, then starts the garment's preparation and creates the
 * roller tool. The garment part runs as a sequence that finishes at least a frame later, so the
 * tool exists before the printable overlay does. The two meet in BrushFacade, where the overlay's
 * change counter is published.
 */
#include "game/play/brush/BrushCreate.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/brush/BrushFacade.hpp"
#include "game/play/brush/BrushView.hpp"
#include "game/play/paint/PaintCreate.hpp"
#include "game/play/paint/PaintableCloth.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_Material.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_BrushSettings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace atelier {
namespace {
// Prefers the class on the model's own node and searches below the cloth point only when that has
// none; null when neither gives one.
const ModelClass* ClothClass(const ModelView& view) {
    if (view.M_Model)
        if (auto* c = view.M_Model->GetNode().GetComponent<ModelClass>()) return c;
    return view.m_ClothPoint ? view.m_ClothPoint->GetComponentInChildren<ModelClass>(true) : nullptr;
}
} // namespace

BrushCreate::BrushCreate(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, AssetCache& cache,
                         PhysicsWorld& physics, const Time& time, LevelCreate& levelCreate, LevelFacade& levelFacade,
                         ModelFacade& modelFacade, BrushFacade& facade, Module_Material& material,
                         StageRigObjects& stage, PlayerInputState& input, const Module_LayerIndex& layers,
                         const PlayProcessState_BrushSettings& settings)
    : m_bus(bus), m_scheduler(scheduler), m_tweens(tweens), m_cache(cache), m_physics(physics), m_time(time),
      m_levelCreate(levelCreate), m_levelFacade(levelFacade), m_modelFacade(modelFacade), m_facade(facade),
      m_material(material), m_stage(stage), m_input(input), m_layers(layers), m_settings(settings) {}

BrushCreate::~BrushCreate() = default;

// The plugged function holds this object, so the object has to live as long as the level may call
// it.
void BrushCreate::Initialize() {
    m_levelCreate.Plug("3", [this](const std::vector<std::string>&) { Build(); });
}

// Names the level, entry and step string for the error messages, so that a failing configuration
// can be found.
std::string BrushCreate::M_where() const {
    return fmt::format("level {} entry {} \"{}\"", m_levelFacade.LevelReal(), m_levelFacade.NowStep(),
                       m_levelFacade.NowLevelConfig().StepStr);
}

// Runs before the scene is touched: a level with no patterns, or with one that lacks its material,
// fails here and not halfway through the step.
void BrushCreate::M_checkNeeds() const {
    const auto& needs = m_levelFacade.NeedIndexes();
    if (needs.empty()) throw std::runtime_error(fmt::format("brush: {} offers no pattern to print", M_where()));
    for (int n : needs)
        if (!m_cache.HasBuilt<Material>(fmt::format("Mat_Brush_{}", n)))
            throw std::runtime_error(fmt::format("brush: {} uses pattern {}, which has no Mat_Brush_{}", M_where(), n, n));
}

void BrushCreate::Build() {
    M_checkNeeds();
    M_setBrushCloth();
    CreateBrush();
}

void BrushCreate::M_setBrushCloth() {
    ModelView& customer = m_modelFacade.RequireView(0);
    const ModelClass* cls = ClothClass(customer);
    if (!cls || cls->m_ClothPaint.empty() || !cls->m_ClothPaint.front())
        throw std::runtime_error(fmt::format("brush: {}: the customer's garment has no piece to print on", M_where()));
    if (customer.M_SelfTransform) PaintCreate::TouchBody(*customer.M_SelfTransform, m_physics, m_layers.Model);
    // Only the first paintable piece is printed on; further entries of m_ClothPaint are left as
    // they are.
    Node* cloth = cls->m_ClothPaint.front();
    // The piece's life token goes both to the scheduler and into the sequence, which tests it
    // itself before using the raw pointer.
    m_cloth = m_scheduler.Start(SetBrushClothIE(cloth, cloth->LifeToken()), cloth->LifeToken());
}

// A frame after the step is asked for (a step before may still be letting go of the piece): the
// overlay N is a copy of the piece C on the same bones, wearing C's look, that the roller prints on;
// C and N share the texture the print is measured against.
Sequence BrushCreate::SetBrushClothIE(Node* cloth, std::weak_ptr<const void> life) {
    co_await m_scheduler.NextFrame();
    // The piece may have been destroyed during the wait, so nothing may be read through cloth
    // before this test.
    if (life.expired()) co_return;
    auto* c = cloth->GetComponent<SkinnedMeshRenderer>();
    // A piece without a skinned mesh or material ends the sequence quietly: no overlay is made and
    // the piece stays visible.
    if (!c || !c->SharedMesh() || c->Materials().empty()) co_return;
    Scene& scene = cloth->GetScene();
    // Sharing the piece's parent and local transform puts the overlay exactly where the piece is.
    Node& n = scene.CreateNode(cloth->Name() + "_Print", cloth->Parent());
    n.SetLocalPosition(cloth->LocalPosition());
    n.SetLocalRotation(cloth->LocalRotation());
    n.SetLocalScale(cloth->LocalScale());
    auto& r = n.AddComponent<SkinnedMeshRenderer>();
    r.SetSharedMesh(c->SharedMesh());
    // The same bones and bind poses make the overlay follow each movement of the body just as the
    // piece does.
    r.SetBones(c->Bones(), c->BindPoses());
    r.SetRootBone(c->RootBone());
    ResourceLoader loader(m_cache);
    // Copies the loaded material, so that changes made for this garment do not reach the cached
    // one.
    r.SetMaterial(std::make_shared<Material>(*loader.Load<Material>(std::string("resources://") + OverlayMaterial)));
    m_material.CopyMaterial(r, *c);
    // The print shows in its own colours: the piece's tint goes into the overlay's texture instead.
    const std::shared_ptr<Texture> t = PaintableCloth::BakeTint(r);
    c->Materials().front()->SetTexture("_MainTex", t);
    // The overlay covers the piece exactly; the piece itself stops drawing so the two never fight.
    cloth->SetActive(false);
    auto& texture = PaintableCloth::Prepare(n, m_layers.BrushCloth, m_physics);
    // The list holds plain pointers; clearing it drops those of an earlier garment, leaving just
    // the counter of this overlay.
    m_facade.ChangeCounters.clear();
    auto& counter = n.AddComponent<ChangeCounter>();
    // Needs both the baked texture and the prepared paint texture, so it comes after those two
    // steps.
    counter.Watch(texture, r.DrawnMesh(), t);
    m_facade.ChangeCounters.push_back(&counter);
}

// Clears the tool area, places a new tool base there and gives its view the services it works
// with. The roller itself is added by EndCreateBrush, through the callback passed to Setup.
BrushView& BrushCreate::CreateBrush() {
    m_levelCreate.ControlObjShowEffect();
    Node& tools = m_levelCreate.ControlObjs();
    Scene& scene = tools.GetScene();
    // Counting upwards relies on Destroy only marking a child and leaving it in the list for now;
    // children already marked are passed over.
    for (std::size_t i = 0; i < tools.ChildCount(); ++i)
        if (!tools.Child(i)->IsDestroyPending()) scene.Destroy(*tools.Child(i));
    ResourceLoader loader(m_cache);
    Node& root = loader.Load<Prefab>(std::string("resources://") + BaseTemplate)->Instantiate(scene, &tools);
    root.SetLocalPosition(Vec3(0));
    auto& view = root.AddComponent<BrushView>(BrushView::Services{
        m_bus, m_scheduler, m_tweens, m_cache, m_levelFacade, m_facade, m_physics, m_stage.mainCamera, m_time, m_input,
        m_layers, m_settings, Vec2(PaintCreate::ScreenWidth, PaintCreate::ScreenHeight)});
    view.Setup([this](BrushView& v) { EndCreateBrush(v); });
    return view;
}

// Puts a new roller under the view's model node and hands its drum renderer to the view. Old
// models are removed at once, not just marked, because the new roller is then looked up as child 0
// and a leftover would be taken in its place.
void BrushCreate::EndCreateBrush(BrushView& view) {
    Node& only = *view.brushOnlyModel;
    Scene& scene = only.GetScene();
    while (only.ChildCount() > 0) scene.DestroyImmediate(*only.Child(only.ChildCount() - 1));
    ResourceLoader loader(m_cache);
    Node& roller = loader.Load<Prefab>(std::string("resources://") + RollerTemplate)->Instantiate(scene, &only);
    roller.SetLocalPosition(Vec3(0));
    roller.SetLocalEulerDegrees(Vec3(0, 90, 90));
    // At this scale the drum, 0.124 long with a radius of 0.026, becomes 0.093 long with a radius
    // of 0.0195.
    roller.SetLocalScale(Vec3(0.75f));
    Node* first = only.Child(0);
    // Child 1 is the drum because RollerBuild makes the handle first and the drum second; a
    // changed part order would put the print on another part.
    Node* second = first ? first->Child(1) : nullptr;
    view.brushMeshRenderer = second ? second->GetComponent<MeshRenderer>() : nullptr;
    // Reached with null when the roller, its second part or that part's renderer is absent;
    // stopping here keeps the view from going on without a drum.
    if (!view.brushMeshRenderer) throw std::logic_error("brush: the roller model Brush_1 has no drum");
}
} // namespace atelier
