/*
 * Prepares the spray-painting step when LevelCreate runs the builder plugged in under "2". The
 * level's colours are checked first, so bad data throws before the scene is changed; then the
 * garment is made paintable and the can replaces the previous tool. PaintFacade carries the change
 * counters to the rest of the step, but a coroutine fills them in after a delay, so the view can
 * exist while the list is still empty or out of date. The can model arrives last, through a
 * callback given to the view.
 */
#include "game/play/paint/PaintCreate.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/HtmlColor.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/paint/PaintFacade.hpp"
#include "game/play/paint/PaintView.hpp"
#include "game/play/paint/PaintableCloth.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_PaintSettings.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
namespace {
// The class on the model's own node wins. The cloth point is searched only when there is no model
// or its node has no ModelClass, and the result is null when neither place has one.
const ModelClass* ClothClass(const ModelView& view) {
    if (view.M_Model)
        if (auto* c = view.M_Model->GetNode().GetComponent<ModelClass>()) return c;
    return view.m_ClothPoint ? view.m_ClothPoint->GetComponentInChildren<ModelClass>(true) : nullptr;
}
constexpr const char* TouchBodyName = "TouchBody";
} // namespace

PaintCreate::PaintCreate(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, AssetCache& cache,
                         AudioPlayer& audio, PhysicsWorld& physics, const Time& time, LevelCreate& levelCreate,
                         LevelFacade& levelFacade, ModelFacade& modelFacade, PaintFacade& facade, StageRigObjects& stage,
                         PlayerInputState& input, const Module_LayerIndex& layers,
                         const PlayProcessState_PaintSettings& settings)
    : m_bus(bus), m_scheduler(scheduler), m_tweens(tweens), m_cache(cache), m_audio(audio), m_physics(physics),
      m_time(time), m_levelCreate(levelCreate), m_levelFacade(levelFacade), m_modelFacade(modelFacade), m_facade(facade),
      m_stage(stage), m_input(input), m_layers(layers), m_settings(settings) {}

PaintCreate::~PaintCreate() = default;

void PaintCreate::Initialize() {
    // The plugged builder keeps a pointer to this object, so this object has to live as long as
    // LevelCreate may call it. The step's arguments are ignored.
    m_levelCreate.Plug("2", [this](const std::vector<std::string>&) { Build(); });
}

std::string PaintCreate::M_where() const {
    return fmt::format("level {} entry {} \"{}\"", m_levelFacade.LevelReal(), m_levelFacade.NowStep(),
                       m_levelFacade.NowLevelConfig().StepStr);
}

// Each colour has to pass three tests in turn: it is in the table, it parses, and it has a
// material. Colour 70 with a good table entry passes the first two and fails the third, because
// materials are registered only up to 64.
void PaintCreate::M_checkNeeds() const {
    const auto& needs = m_levelFacade.NeedIndexes();
    if (needs.empty()) throw std::runtime_error(fmt::format("paint: {} offers no colour to paint with", M_where()));
    const auto& colors = m_levelFacade.Colors();
    for (int n : needs) {
        const auto it = colors.find(n);
        if (it == colors.end())
            throw std::runtime_error(fmt::format("paint: {} uses colour {}, which the colour table lacks", M_where(), n));
        if (!ParseHtmlColor("#" + it->second))
            throw std::runtime_error(fmt::format("paint: {} uses colour {} \"{}\", which is not six hex digits", M_where(), n,
                                                 it->second));
        if (!m_cache.HasBuilt<Material>(fmt::format("Mat_Paint_{}", n)))
            throw std::runtime_error(fmt::format("paint: {} uses colour {}, which has no Mat_Paint_{}", M_where(), n, n));
    }
}

void PaintCreate::Build() {
    M_checkNeeds();
    SetPaintCloth();
    CreatePaint();
}

// A body made earlier is returned as it is, so preparing the same customer again does not stack up
// boxes. The box is 1.35 high and centred at 0.95, so it reaches from 0.275 to 1.625 above her
// root.
Node& PaintCreate::TouchBody(Node& customerRoot, PhysicsWorld& physics, int modelLayer) {
    if (Node* existing = customerRoot.Find(TouchBodyName)) return *existing;
    Node& body = customerRoot.GetScene().CreateNode(TouchBodyName, &customerRoot);
    body.SetLayer(modelLayer);
    // Her standing figure from the shins to the top of the head.
    body.AddComponent<BoxCollider>(physics, Vec3(0.46f, 1.35f, 0.34f), Vec3(0, 0.95f, 0));
    return body;
}

// Only the first piece in m_ClothPaint is painted; an empty list or a null first entry stops the
// step with an error.
void PaintCreate::SetPaintCloth() {
    ModelView& customer = m_modelFacade.RequireView(0);
    const ModelClass* cls = ClothClass(customer);
    if (!cls || cls->m_ClothPaint.empty() || !cls->m_ClothPaint.front())
        throw std::runtime_error(fmt::format("paint: {}: the customer's garment has no piece to paint", M_where()));
    Node* piece = cls->m_ClothPaint.front();
    // Recorded before the tint is baked and the piece is prepared, so LevelCreate gets the
    // material the piece came with.
    if (auto* r = piece->GetComponent<Renderer>(); r && !r->Materials().empty()) m_levelCreate.SetNowMaterial(r->Materials().front());
    if (customer.M_SelfTransform) TouchBody(*customer.M_SelfTransform, m_physics, m_layers.Model);
    // The spray shows in its own colour, not multiplied by the garment's tint.
    if (!piece->GetComponent<PaintableTexture>())
        if (auto* r = piece->GetComponent<Renderer>()) PaintableCloth::BakeTint(*r);
    PaintableCloth::Prepare(*piece, m_layers.Cloth, m_physics);
    // The piece's life token is passed twice: the scheduler ties the coroutine to it, and the
    // coroutine keeps a weak copy to test, since its raw pointer says nothing about whether the
    // piece still exists.
    m_cloth = m_scheduler.Start(SetPaintClothIE(piece, piece->LifeToken()), piece->LifeToken());
}

Sequence PaintCreate::SetPaintClothIE(Node* piece, std::weak_ptr<const void> life) {
    co_await m_scheduler.Wait(CounterDelay);
    // The garment may have been destroyed during the wait, so this test has to come before the
    // first use of the piece.
    if (life.expired()) co_return;
    // Drops the counters of an earlier garment. If no colour texture is found below, the list
    // stays empty.
    m_facade.ChangeCounters.clear();
    // The colour's texture: a piece may carry another step's too (ironing's normal map).
    PaintableTexture* colour = nullptr;
    for (PaintableTexture* t : piece->GetComponents<PaintableTexture>())
        if (t->SlotName() == "_MainTex") colour = t;
    if (!colour) co_return;
    auto& texture = *colour;
    // A counter left from an earlier visit is reused and pointed at the current texture, so the
    // piece does not collect several.
    auto* counter = piece->GetComponent<ChangeCounter>();
    if (!counter) counter = &piece->AddComponent<ChangeCounter>();
    const Mesh* mask = piece->GetComponent<SkinnedMeshRenderer>()->DrawnMesh();
    counter->Watch(texture, mask);
    m_facade.ChangeCounters.push_back(counter);
}

PaintView& PaintCreate::CreatePaint() {
    m_levelCreate.ControlObjShowEffect();
    Node& tools = m_levelCreate.ControlObjs();
    Scene& scene = tools.GetScene();
    // Destroy only marks a child, which keeps its place for now, so counting upwards skips none.
    // Children already marked are passed over. The loop has to run before the new tool is
    // instantiated under the same parent, or it would remove that too.
    for (std::size_t i = 0; i < tools.ChildCount(); ++i)
        if (!tools.Child(i)->IsDestroyPending()) scene.Destroy(*tools.Child(i));
    ResourceLoader loader(m_cache);
    Node& root = loader.Load<Prefab>(std::string("resources://") + BaseTemplate)->Instantiate(scene, &tools);
    root.SetLocalPosition(Vec3(0));
    auto& view = root.AddComponent<PaintView>(PaintView::Services{
        m_bus, m_scheduler, m_tweens, m_cache, m_audio, m_levelFacade, m_facade, m_physics, m_stage.mainCamera, m_time,
        m_input, m_layers, m_settings, m_settings.m_VibrationInterval, Vec2(ScreenWidth, ScreenHeight)});
    // The view calls back for its can model, and its onlyModel has to be set by then because
    // EndCreatePaint dereferences it.
    view.Setup([this](PaintView& v) { EndCreatePaint(v); });
    return view;
}

// Empties the model node from the last child down before adding the can. Destruction is immediate
// here because the loop waits for the child count to reach zero, which marking alone would not
// bring about.
void PaintCreate::EndCreatePaint(PaintView& view) {
    Node& only = *view.onlyModel;
    Scene& scene = only.GetScene();
    while (only.ChildCount() > 0) scene.DestroyImmediate(*only.Child(only.ChildCount() - 1));
    ResourceLoader loader(m_cache);
    Node& can = loader.Load<Prefab>(std::string("resources://") + CanTemplate)->Instantiate(scene, &only);
    can.SetLocalPosition(Vec3(0, -0.08f, 0));
    can.SetLocalEulerDegrees(Vec3(-90, -90, 0));
    // The scale covers the whole can, its SprayPoint node included: the body's radius goes from
    // 0.030 to 0.0225, and the mist's starting point moves in with the spout.
    can.SetLocalScale(Vec3(0.75f));
    // A can without children, or whose first child has no MeshRenderer, is refused below, because
    // the chosen paint would have nothing to show on.
    Node* first = can.Child(0);
    view.paintMeshRender = first ? first->GetComponent<MeshRenderer>() : nullptr;
    if (!view.paintMeshRender) throw std::logic_error("paint: the can model Paint_1 has no coloured body");
}
} // namespace atelier
