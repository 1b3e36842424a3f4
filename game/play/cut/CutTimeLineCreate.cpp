#include "game/play/cut/CutTimeLineCreate.hpp"

#include "engine/flow/EventBus.hpp"
#include "engine/paint/AlphaCounter.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/presentation/characters/FacePoint.hpp"
#include "game/presentation/characters/HairIndex.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_Res_CreatePreModelEnter.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
constexpr float kPrefetchDelay = 0.25f;

// The garment's paintable pieces: a combined template carries them on its ModelClass; a separate
// garment has none of its own.
const ModelClass* ClothClass(const ModelView& view) {
    if (view.M_Model)
        if (auto* c = view.M_Model->GetNode().GetComponent<ModelClass>()) return c;
    return view.m_ClothPoint ? view.m_ClothPoint->GetComponentInChildren<ModelClass>(true) : nullptr;
}

// The material a piece hands on to the garment that follows the cut. A piece the eraser worked on
// (it carries an alpha counter) was being taken away, not decorated: its faded material would
// leave the new garment half see-through, so it hands on nothing and the garment keeps its own.
std::shared_ptr<Material> FirstMaterial(const Node* piece) {
    if (!piece || piece->GetComponent<AlphaCounter>()) return nullptr;
    const auto* r = piece->GetComponent<Renderer>();
    return r && !r->Materials().empty() ? r->Materials().front() : nullptr;
}
} // namespace

CutTimeLineCreate::CutTimeLineCreate(EventBus& bus, SequenceScheduler& scheduler, AssetCache& cache,
                                     PhysicsWorld& physics, AudioPlayer& audio, LevelCreate& levelCreate,
                                     LevelFacade& levelFacade, ModelFacade& modelFacade,
                                     TimeLineFacade& timeLineFacade, CutStageObjects& cutObjects,
                                     Module_Effect& effect, const PlayProcessState_CutSettings& settings,
                                     const Module_LayerIndex& layers)
    : m_bus(bus), m_scheduler(scheduler), m_physics(physics), m_audio(audio), m_levelCreate(levelCreate),
      m_levelFacade(levelFacade), m_modelFacade(modelFacade), m_timeLineFacade(timeLineFacade),
      m_cutObjects(cutObjects), m_effect(effect), m_settings(settings), m_layers(layers), m_loader(cache) {
    m_disposables += m_bus.Subscribe<Event_Res_CreatePreModelEnter>([this](const Event_Res_CreatePreModelEnter&) {
        // A quarter of a second on: the frame that builds the customer is busy enough.
        m_prefetchTimer = m_scheduler.After(kPrefetchDelay, [this] { Prefetch(); }).AsDisposable();
    });
}

void CutTimeLineCreate::Prefetch() {
    const auto& codes = m_levelFacade.StepIndexes();
    const bool cuts = std::any_of(codes.begin(), codes.end(), [](int c) { return c == 1 || c == 13; });
    if (!cuts) return;
    const int number = M_clothNumber();
    if (number == m_prefetched) return;
    m_loader.Release();
    m_prefetched = 0;
    try {
        m_loader.Load<Prefab>("resources://" + std::string(AvatarPrefix) + std::to_string(number));
        m_loader.Load<Prefab>("resources://" + std::string(CameraPrefix) + std::to_string(number));
    } catch (const std::exception&) {
        // A garment without cut content is reported by the cut itself, with its level and entry.
        m_loader.Release();
        return;
    }
    m_prefetched = number;
}

// The sign of the configured index is dropped here: both 7 and -7 select the templates ending in
// 7. TimeLineDestroy puts a minus in front of this number to ask for the finished garment.
int CutTimeLineCreate::M_clothNumber() const { return std::abs(m_levelFacade.NowLevelConfig().ClothIndex); }

void CutTimeLineCreate::CreateCutTimeLine() {
    // The last level's templates go back to the cache: each holds a whole customer's content. Those
    // fetched ahead for this garment stay.
    if (m_prefetched != M_clothNumber()) m_loader.Release();
    m_prefetched = 0;
    ModelView& view = m_modelFacade.RequireView(0);
    m_paintMaterials.clear();
    if (const ModelClass* cls = ClothClass(view); cls && !cls->m_ClothPaint.empty()) {
        for (Node* piece : cls->m_ClothPaint) m_paintMaterials.push_back(FirstMaterial(piece));
        m_levelCreate.SetNowMaterial(m_paintMaterials.front());
    }
    if (view.M_SelfTransform) view.M_SelfTransform->SetActive(false);
    m_levelCreate.SetClothBeCut(true);
    const std::string number = std::to_string(M_clothNumber());
    M_createTimeLine(AvatarPrefix + number);
    M_createTimeLine(CameraPrefix + number);
}

TimeLineObjIndex& CutTimeLineCreate::M_createTimeLine(const std::string& name) {
    auto prefab = m_loader.Load<Prefab>("resources://" + name);
    Node& parent = m_timeLineFacade.SelfTransform();
    Node& root = prefab->Instantiate(parent.GetScene(), &parent);
    root.SetLocalRotation(Quat(1, 0, 0, 0));
    auto* view = root.GetComponent<TimeLineObjIndex>();
    if (!view) throw std::logic_error("cut: template \"" + name + "\" has no TimeLineObjIndex");
    // The setup receives two callbacks that capture this object, so it has to outlive the
    // timelines it creates. The first one hands the timeline back for dressing, the second creates
    // a scissor effect on request.
    view->Setup(TimeLineObjIndex::Services{m_bus, m_scheduler, m_physics, m_audio, *m_cutObjects.brain,
                                           m_timeLineFacade, m_settings, m_layers,
                                           [this](TimeLineObjIndex& t) { EndCreateCutTimeLine(t); },
                                           [this] { return m_effect.Create(EffectType::Scissor, 0); }});
    return *view;
}

void CutTimeLineCreate::EndCreateCutTimeLine(TimeLineObjIndex& timeLineObjIndex) {
    TimeLineObjIndex* avatar = m_timeLineFacade.TimeLineObjIndexChoose(TimeLineType::Avatar);
    ModelView* model = m_modelFacade.GetView(0);
    // Dressing needs the avatar, the customer's model and her face together. If one is missing the
    // copy keeps its template look, but the scissors below are still created.
    if (avatar && model && model->M_Model && model->M_Face) {
        if (const auto& material = m_levelCreate.NowMaterial())
            for (Renderer* r : avatar->clothesRenderer)
                if (r) r->SetMaterial(material);
        if (Node* deco = avatar->headDecorationsPoint) {
            // The old decorations are removed with DestroyImmediate because the loop ends only
            // when the child count really drops; a deferred removal would leave it spinning.
            Scene& scene = deco->GetScene();
            while (deco->ChildCount() > 0) scene.DestroyImmediate(*deco->Child(deco->ChildCount() - 1));
            // Her hair pieces are templates by number: a copy is a fresh instance of the same one.
            for (const auto& child : model->M_Model->m_HeadDecorationsPoint->Children()) {
                // Children without a HairIndex have no number to load a template by, so they are
                // left out of the copy.
                const auto* hair = child->GetComponent<HairIndex>();
                if (!hair) continue;
                auto prefab = m_loader.Load<Prefab>("resources://Hair_" + std::to_string(hair->Index()));
                Node& copy = prefab->Instantiate(scene, deco);
                copy.SetLocalPosition(Vec3(0));
                copy.SetLocalRotation(Quat(1, 0, 0, 0));
                copy.SetLocalScale(Vec3(1));
            }
        }
        // The head takes over the whole material list, while the body and each eye below take just
        // the first material of their source; both eyes share that of her first eye renderer.
        if (avatar->headRender && model->M_Face->m_HeadRender)
            avatar->headRender->Materials() = model->M_Face->m_HeadRender->Materials();
        if (avatar->bodyRender && model->M_Model->m_BodyRender)
            avatar->bodyRender->SetMaterial(model->M_Model->m_BodyRender->Materials().front());
        if (!model->M_Face->m_EyesRenderers.empty() && model->M_Face->m_EyesRenderers.front())
            for (MeshRenderer* eye : avatar->eyesRender)
                if (eye) eye->SetMaterial(model->M_Face->m_EyesRenderers.front()->Materials().front());
    }
    timeLineObjIndex.ScissorsMoved = &CreateScissor();
}

Node& CutTimeLineCreate::CreateScissor() {
    m_levelCreate.ControlObjShowEffect();
    Node& tools = *m_cutObjects.toolsParent;
    Scene& scene = tools.GetScene();
    // A child already marked for destruction can still be in the list, so it is skipped instead of
    // being destroyed twice. The new scissors are added after this loop and are not caught by it.
    for (const auto& child : tools.Children())
        if (!child->IsDestroyPending()) scene.Destroy(*child);
    auto prefab = m_loader.Load<Prefab>(std::string("resources://") + ScissorTemplate);
    Node& scissors = prefab->Instantiate(scene, &tools);
    scissors.SetLocalPosition(Vec3(0));
    return scissors;
}

void CutTimeLineCreate::TimeLineDestroy() {
    // The old view is registered in slot 3 before the new model is requested, because slot 0 is
    // about to be filled by the fresh one. When no index was recorded for it, a default ModelIndex
    // goes along.
    if (ModelView* old = m_modelFacade.GetView(0)) {
        const auto madeFrom = m_modelFacade.GetModelIndex(0);
        m_modelFacade.SetView(3, *old, madeFrom.value_or(ModelIndex{}));
    }
    const bool vip = m_levelFacade.m_IsVipLevel();
    const CharacterLooks looks = m_levelFacade.M_CharacterConfigUseLevelOffset(0, vip);
    ModelIndex index;
    index.m_BodySkinIndex = looks.Skin;
    index.m_FaceSkinIndex = looks.Skin;
    index.m_HairIndex = looks.Hair;
    index.m_EyesIndex = looks.Eyes;
    index.m_ClothIndex = -M_clothNumber();
    index.m_Target = 0;
    m_bus.Publish(Event_Res_CreateModel{index});
    m_bus.Publish(Event_ModelAnimatorChange{ModelAnimatorStates::Pose, 0.0f});
    // Read straight after publishing, so this relies on the new view being in slot 0 by the time
    // Publish returns. With nothing there, the repainting and placing below are skipped.
    ModelView* fresh = m_modelFacade.GetView(0);
    if (!fresh) return;
    // Whatever was painted on the garment before the cut stays on it: each paintable piece of the
    // finished garment takes the material of the same piece before (the first one's when the
    // finished garment has more pieces).
    if (const ModelClass* cls = ClothClass(*fresh); cls && !m_paintMaterials.empty()) {
        // With remembered materials A and B, a finished garment of three pieces gets A, B and A. A
        // null material leaves that piece as the new model brought it.
        for (std::size_t i = 0; i < cls->m_ClothPaint.size(); ++i) {
            auto material = i < m_paintMaterials.size() ? m_paintMaterials[i] : m_paintMaterials.front();
            if (!material || !cls->m_ClothPaint[i]) continue;
            if (auto* r = cls->m_ClothPaint[i]->GetComponent<Renderer>()) r->SetMaterial(material);
        }
    }
    if (Node* root = fresh->M_SelfTransform) {
        // Only x is reset, so the height and depth the new model was placed with are kept.
        Vec3 p = root->LocalPosition();
        p.x = 0;
        root->SetLocalPosition(p);
    }
}
} // namespace atelier
