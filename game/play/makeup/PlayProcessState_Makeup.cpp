/*
 * Runs the accessory choice from opening the row of buttons to closing it. Start fetches the
 * customer's view and subscribes to the button event; each click reaches M_onChoose, which turns
 * the index into an accessory number, finds its anchor, swaps the piece and signals completion.
 * Dispose ends the listening but leaves the chosen piece in place, so she keeps it after the step.
 */
#include "game/play/makeup/PlayProcessState_Makeup.hpp"

#include "engine/assets/AssetError.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/makeup/MakeupAssets.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_ChooseGroupState.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
PlayProcessState_Makeup::PlayProcessState_Makeup(EventBus& bus, TweenManager& tweens, AssetCache& cache, const Settings&,
                                                 LevelFacade& levelFacade, ModelFacade& modelFacade,
                                                 Module_DataInGame& dataInGame, Module_Effect& effect,
                                                 StageRigObjects& stage, Logger& log)
    : PlayProcessState(bus), m_tweens(tweens), m_levelFacade(levelFacade), m_modelFacade(modelFacade),
      m_dataInGame(dataInGame), m_effect(effect), m_stage(stage), m_log(log), m_loader(cache) {}

// The click handler captures this, so it must be gone before the object is, even if Dispose was
// not called.
PlayProcessState_Makeup::~PlayProcessState_Makeup() { m_subscriptions.Clear(); }

// The limits must match those of KindOf in the assets: a necklace is modelled round the chest
// point and would sit wrongly anywhere else.
PlayProcessState_Makeup::Anchor PlayProcessState_Makeup::AnchorOf(int number) {
    if (number <= 999) return Anchor::Head;
    if (number <= 1999) return Anchor::Chest;
    return Anchor::SceneRoot;
}

void PlayProcessState_Makeup::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Makeup);
    SetTitle(std::string(Title));
    m_dataInGame.Process() = -1;
    m_view = m_modelFacade.GetView(0);
    // Cleared before clicks are heard, so a true left by an earlier step does not stand for this
    // one.
    m_dataInGame.StepComplete() = false;
    Bus().Publish(Event_ChooseGroupState{true});
    Bus().Publish(Event_ModelAnimatorChange{ModelAnimatorStates::Pose, 0.0f});
    m_subscriptions += Bus().Subscribe<Event_ChooseButtonClick>([this](const Event_ChooseButtonClick& e) { M_onChoose(e._index); });
}

// Null is a valid answer and means the scene's root, so bags need no customer. For head and chest
// pieces a missing view, model or point throws instead, which keeps the caller from mistaking it
// for the root.
Node* PlayProcessState_Makeup::M_anchor(int number) const {
    if (AnchorOf(number) == Anchor::SceneRoot) return nullptr;
    ModelPoint* point = m_view ? m_view->M_Model : nullptr;
    Node* anchor = point ? (AnchorOf(number) == Anchor::Head ? point->m_HeadDecorationsPoint : point->m_ChestPoint) : nullptr;
    if (!anchor)
        throw std::logic_error(fmt::format("makeup: accessory {} goes on the customer's {}, but no customer stands in slot 0",
                                           number, AnchorOf(number) == Anchor::Head ? "head" : "chest"));
    return anchor;
}

void PlayProcessState_Makeup::M_onChoose(int index) {
    const auto& needs = m_levelFacade.NeedIndexes();
    // The index counts the buttons, not the accessories: with needs 3 and 1002, index 1 gives
    // number 1002, a chest piece.
    if (index < 0 || index >= static_cast<int>(needs.size()))
        throw std::out_of_range(fmt::format("makeup: accessory button {} of a level offering {}", index, needs.size()));
    const int number = needs[static_cast<std::size_t>(index)];
    // Looked up before the old piece is removed, so a missing anchor throws while she still wears
    // it.
    Node* anchor = M_anchor(number);
    if (m_shown) {
        // A piece already waiting to be destroyed is not destroyed a second time.
        if (!m_shown->IsDestroyPending()) m_shown->GetScene().Destroy(*m_shown);
        m_shown = nullptr;
    }
    m_loader.Release();
    std::shared_ptr<const Prefab> prefab;
    const std::string name = MakeupAssets::Prefix + std::to_string(number);
    try {
        prefab = m_loader.Load<Prefab>("resources://" + name);
    } catch (const AssetError& e) {
        // VIP levels have a counter of their own, so the message picks the one that applies.
        const bool vip = m_levelFacade.m_IsVipLevel();
        throw std::runtime_error(fmt::format("makeup: {} {} step {} (\"{}\") offers accessory {}, which has no template: {}",
                                             vip ? "VIP level" : "level", vip ? m_levelFacade.VipLevel() : m_levelFacade.LevelReal(),
                                             m_levelFacade.NowStep(), m_levelFacade.NowLevelConfig().StepStr, number, e.what()));
    }
    // Without an anchor there is no node to take the scene from, so the stage's model anchor
    // supplies it.
    Scene& scene = anchor ? anchor->GetScene() : m_stage.modelAnchor.GetScene();
    Node& piece = prefab->Instantiate(scene, anchor);
    piece.SetLocalPosition(Vec3(0));
    piece.SetLocalRotation(Quat(1, 0, 0, 0));
    piece.SetLocalScale(Vec3(1));
    m_shown = &piece;
    m_log.Info(fmt::format("makeup: {} at {}", name, anchor ? anchor->Name() : std::string("the scene root")));
    // False first, so that a second choice is signalled too.
    m_dataInGame.StepComplete() = false;
    m_dataInGame.StepComplete() = true;
}

void PlayProcessState_Makeup::Dispose() {
    // The turn is skipped when slot 0 was empty at Start; the row is closed and the clicks are
    // dropped either way.
    if (m_view && m_view->M_SelfTransform) m_tweens.LocalRotate(*m_view->M_SelfTransform, Vec3(0, 180, 0), TurnBackTime);
    Bus().Publish(Event_ChooseGroupState{false});
    m_subscriptions.Clear();
    m_effect.Create(EffectType::Words, 0);
}
} // namespace atelier
