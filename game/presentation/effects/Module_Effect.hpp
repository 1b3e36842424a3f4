#pragma once
// Creates the game's short celebration effects: the praise word that closes a step, the
// level-success burst, the scissor sparkle, and the unlock burst on Event_Effect_Unlock.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/EffectType.hpp"

#include <memory>

namespace atelier {
class Node;
class Prefab;
class UIEffectPanel;
struct Event_Effect_Unlock;

class Module_Effect : public IInitializable, public IDisposable {
public:
    static constexpr const char* StepClearClip = "步骤完成_AudNor";
    static constexpr const char* SuccessClip = "关卡完成_AudNor";
    static constexpr float UnlockScale = 400.0f;
    static constexpr float UnlockLifetime = 2.0f;

    Module_Effect(Module_DataSave& moduleDataSave, EventBus& bus, SequenceScheduler& scheduler, PanelManager& panels,
                  AssetCache& cache, AudioPlayer& audioPlayer, StageRigObjects& stage, Logger& log);
    ~Module_Effect() override;

    void Initialize() override;
    void Dispose() override;

    // Words: starts the praise word (shown after invokeTime seconds) and returns nothing.
    // Success: the effect panel's success burst (made once, then the same one), with its sound.
    // Scissor: a new scissor sparkle under the effects parent, local pose reset.
    // Any other value: nothing.
    Node* Create(EffectType effectType, float invokeTime);
    // The level-complete jingle, for a success effect that is replayed rather than made again.
    void PlaySuccessSound();

    // Parent of the scissor sparkle until its step puts it on the scissors.
    Node& EffectsParent() const { return *m_effectsParent; }

private:
    Sequence WordsIE(float invokeTime);
    Sequence UnlockIE(Vec3 position);
    void M_onUnlock(const Event_Effect_Unlock& e);
    // The effect panel lives on the below-page layer; effects asked for before anyone opened it
    // open it there rather than being lost.
    UIEffectPanel& M_effectPanel();
    const Prefab& M_template(std::shared_ptr<const Prefab>& slot, const char* path);

    Module_DataSave& m_moduleDataSave;
    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    PanelManager& m_panels;
    AudioPlayer& m_audioPlayer;
    Logger& m_log;
    Node* m_effectsParent;
    // The audio player keeps the clips it played, so the step-clear sound is read only once.
    ResourceLoader m_effectLoader;
    std::shared_ptr<const Prefab> m_scissorPrefab;
    std::shared_ptr<const Prefab> m_unlockPrefab;
    DisposableBag m_disposable;
};
} // namespace atelier
