#pragma once
// The ironing step (step code "11"). The garment is creased (its normal map); the player grabs the
// iron and drags it over her, and the iron's painter presses the cloth flat where the finger leads
// it. Holding the iron off the screen's centre turns her under it; a finger on her turns her
// directly. The bar follows the share of the garment pressed; the step completes by itself above
// 98 %, and from the first release of the iron the playing panel's Next may end it early.
//
// Timed work: main (subscriptions, the progress watch, the idle attraction) and vibration.
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/iron/IronFacade.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_IronSettings.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class AudioSource;
class IronView;
class ModelView;
class Node;

class PlayProcessState_Iron final : public PlayProcessState {
public:
    using Settings = PlayProcessState_IronSettings;
    static constexpr std::string_view Title = "Ironing clothes";
    static constexpr std::string_view IronSound = "熨衣服_AudBb";
    static constexpr std::string_view ShowSound = "熨斗展示_AudNor";
    static constexpr float WatchDelay = 1.0f;
    static constexpr float WatchInterval = 0.05f;
    static constexpr float CompletePercent = 98.0f;
    static constexpr float IdleInterval = 3.0f;
    static constexpr float RayLength = 100.0f;

    enum class Grab { None, Model, Iron };

    PlayProcessState_Iron(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, const Time& time,
                          Random& random, AudioPlayer& audio, PhysicsWorld& physics, const Settings& settings,
                          const Module_LayerIndex& layers, LevelFacade& levelFacade, PlayerInputState& input,
                          ModelFacade& modelFacade, IronFacade& ironFacade, Module_DataInGame& dataInGame,
                          Module_Effect& effect, StageRigObjects& stage);
    ~PlayProcessState_Iron() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // One progress check: behind the ironed share the bar climbs 2 points, and a third with the
    // chance given (`roll` below `chance`); it never passes 100.
    static int NextProcess(int process, float ironedPercent, float roll, float chance = 0.3f);

    // Read by tests, the autoplayer and the benchmark.
    Grab Grabbed() const { return m_clickObj; }
    bool PaintEnabled() const { return m_enablePaintFunc.Value(); }
    bool SteamOn() const { return m_enableIronParticle.Value(); }
    bool IronSoundOn() const { return m_ironAudio != nullptr; }
    bool VibrationOn() const { return m_enableIronVibration.Value(); }
    bool IsWatching() const { return m_watching; }

private:
    IronView* M_view() const;
    Node* M_modelNode() const;
    Vec2 M_screenPoint(const Vec3& touch) const;
    void M_onHandleEnter();
    void M_onHandleOut();
    bool M_check(); // true once it completed the step
    void M_setAllFlags(bool on);
    Sequence WatchIE();
    Sequence IdleIE();
    Sequence ShakeIE();
    Sequence VibrationIE();

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    const Time& m_time;
    Random& m_random;
    AudioPlayer& m_audio;
    PhysicsWorld& m_physics;
    const Settings& m_settings;
    const Module_LayerIndex& m_layers;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    ModelFacade& m_modelFacade;
    IronFacade& m_ironFacade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    StageRigObjects& m_stage;

    Vec2 m_screenCenter{0};
    ModelView* m_modelView = nullptr;
    std::weak_ptr<const void> m_modelLife;
    Grab m_clickObj = Grab::None;
    Vec3 m_lastTouch{0};
    Observable<bool> m_enablePaintFunc{false};
    Observable<bool> m_enableIronParticle{false};
    Observable<bool> m_enableIronAudio{false};
    Observable<bool> m_enableIronVibration{false};
    std::shared_ptr<AudioSource> m_ironAudio;
    bool m_watching = false;

    DisposableBag m_main;
    DisposableBag m_vibration;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
