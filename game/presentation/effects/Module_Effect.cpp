/*
 * Turns effect requests and unlock events into short celebrations with their sounds and vibration.
 * Praise words and unlock bursts run as scheduler sequences, whose handles share one disposable
 * bag with the event subscription, while the success burst and the scissor sparkle are made at
 * once and returned to the caller. UI effects go through the effect panel, which is opened on
 * demand; the scissor sparkle starts under the Effects node made in the constructor.
 */
#include "game/presentation/effects/Module_Effect.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/types/events/Event_Effect_Unlock.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

namespace atelier {
Module_Effect::Module_Effect(Module_DataSave& moduleDataSave, EventBus& bus, SequenceScheduler& scheduler,
                             PanelManager& panels, AssetCache& cache, AudioPlayer& audioPlayer, StageRigObjects& stage,
                             Logger& log)
    : m_moduleDataSave(moduleDataSave),
      m_bus(bus),
      m_scheduler(scheduler),
      m_panels(panels),
      m_audioPlayer(audioPlayer),
      m_log(log),
      m_effectsParent(&stage.mainObjs.GetScene().CreateNode("Effects")),
      m_effectLoader(cache) {}

Module_Effect::~Module_Effect() = default;

void Module_Effect::Initialize() {
    m_disposable += m_bus.Subscribe<Event_Effect_Unlock>([this](const Event_Effect_Unlock& e) { M_onUnlock(e); });
}

void Module_Effect::Dispose() { m_disposable.Clear(); }

Node* Module_Effect::Create(EffectType effectType, float invokeTime) {
    switch (effectType) {
    case EffectType::Words:
        m_disposable += m_scheduler.Start(WordsIE(invokeTime));
        return nullptr;
    case EffectType::Success: {
        Node& effect = M_effectPanel().CreateSuccessEffect();
        m_audioPlayer.PlaySound(SuccessClip);
        return &effect;
    }
    case EffectType::Scissor: {
        Node& effect = M_template(m_scissorPrefab, "resources://Effect_Scissor").Instantiate(m_effectsParent->GetScene(), m_effectsParent);
        effect.SetLocalPosition(Vec3(0));
        effect.SetLocalRotation(Quat(1, 0, 0, 0));
        return &effect;
    }
    }
    return nullptr;
}

void Module_Effect::PlaySuccessSound() { m_audioPlayer.PlaySound(SuccessClip); }

Sequence Module_Effect::WordsIE(float invokeTime) {
    // Zero or a negative delay skips the wait altogether.
    if (invokeTime > 0) co_await m_scheduler.Wait(invokeTime);
    // The log names the praise word, so a playthrough's trace shows which one the player saw.
    m_log.Infof("praise {}", M_effectPanel().CreateStepClearEffect().Name());
    if (m_moduleDataSave.SoundOn().Value()) m_audioPlayer.PlaySound(StepClearClip);
    m_bus.Publish(Event_PlayVibration{HapticTypes::Success});
    // Nothing follows this wait; it only keeps the sequence running for two seconds after the word
    // appears.
    co_await m_scheduler.Wait(2.0f);
}

void Module_Effect::M_onUnlock(const Event_Effect_Unlock& e) { m_disposable += m_scheduler.Start(UnlockIE(e.m_Pos)); }

// Takes the position by value, so the coroutine frame holds its own copy and does not depend on
// the event after the first wait.
Sequence Module_Effect::UnlockIE(Vec3 position) {
    UIEffectPanel& panel = M_effectPanel();
    Node& effect = M_template(m_unlockPrefab, "resources://Effect_Unlock").Instantiate(panel.Root().GetScene(), &panel.Root());
    effect.SetPosition(position);
    effect.SetLocalScale(Vec3(UnlockScale));
    effect.SetLayerRecursively(UIEffectPanel::UiLayer);
    // Taken before the wait, because the node may be destroyed during it and the reference would
    // then dangle.
    auto token = effect.LifeToken();
    co_await m_scheduler.Wait(UnlockLifetime);
    if (!token.expired()) effect.GetScene().Destroy(effect);
}

// Loads on first use and keeps the prefab in the slot, which also keeps the returned reference
// valid. Once the slot is filled the path is ignored, so a slot must stay paired with one path.
const Prefab& Module_Effect::M_template(std::shared_ptr<const Prefab>& slot, const char* path) {
    if (!slot) slot = m_effectLoader.Load<Prefab>(path);
    return *slot;
}

UIEffectPanel& Module_Effect::M_effectPanel() {
    if (m_panels.IsOpen<UIEffectPanel>()) return *m_panels.Get<UIEffectPanel>();
    return m_panels.Open<UIEffectPanel>(PanelLayer::BelowPage);
}
} // namespace atelier
