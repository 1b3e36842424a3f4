#pragma once
// The erasing step (step code "5"). The customer's garment pieces glow; the player presses the
// shredder beside her and rubs: where the finger points (a little above it) the pieces turn
// transparent and bits of cloth fly off in proportion to what each piece just lost. At bar 91 the
// step completes by itself and the pieces are gone; after the first release the panel also offers
// Next.
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/Tween.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/erase/EraseFacade.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_EraseSettings.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace atelier {
class AudioSource;
class Node;

class PlayProcessState_Erase final : public PlayProcessState {
public:
    using Settings = PlayProcessState_EraseSettings;
    static constexpr std::string_view Title = "Remove the dress";
    static constexpr const char* EraseSound = "擦衣服去指甲盖_AudBb";
    static constexpr float JudgeDelay = 1.0f, JudgeInterval = 0.05f, CounterDelay = 0.1f;
    static constexpr float CameraBlend = 0.3f, RayLength = 100.0f;
    static constexpr int MeasureEvery = 10; // a measurement on the first held frame, then every 11th
    static constexpr int CompleteAt = 91;
    static constexpr float FineBitsRate = 1500, ScrapsRate = 500;

    PlayProcessState_Erase(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, const Time& time,
                           AudioPlayer& audio, Random& random, const Settings& settings, const Module_LayerIndex& layers,
                           PhysicsWorld& physics, StageRigObjects& stage, LevelFacade& levelFacade,
                           PlayerInputState& input, ModelFacade& modelFacade, EraseFacade& facade,
                           Module_DataInGame& dataInGame, Module_Effect& effect);
    ~PlayProcessState_Erase() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // One check of the judge: two steps while the bar lags behind the erased share, a third when
    // `extra` (drawn with probability 0.3); 91 or more is done and shows 100.
    static int NextProcess(int process, double erased, bool extra);
    // What each piece lost since the last measurement, as shares of the whole loss (all 0 when
    // nothing was lost); `old` becomes `now`.
    static std::vector<float> ChangePercents(std::vector<std::int64_t>& old, const std::vector<std::int64_t>& now);

    double ErasedPercent() const;
    bool IsEraserHeld() const;
    bool IsShowingBits() const { return _showParticle.Value(); }
    const std::vector<float>& ChangePercent() const { return _changePercent; }

private:
    void M_onHandleEnter();
    void M_onHandleOut();
    bool M_judge();
    void M_measure();
    void M_initCounters();
    void M_sound(bool on);
    void M_turnCustomer(float degrees);
    void M_glow();
    Vec2 M_touch() const;
    ScreenRay M_touchRay() const;

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    const Time& m_time;
    AudioPlayer& m_audio;
    Random& m_random;
    const Settings& m_settings;
    const Module_LayerIndex& m_layers;
    PhysicsWorld& m_physics;
    StageRigObjects& m_stage;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    ModelFacade& m_modelFacade;
    EraseFacade& m_facade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;

    Node* _clickObj = nullptr;
    std::weak_ptr<const void> _clickLife;
    Vec2 _resolutionCenterPos{360, 640};
    Vec2 _lastPos{0};
    Node* _customer = nullptr;
    std::weak_ptr<const void> _customerLife;
    Observable<bool> _activePaintFunc{false};
    Observable<bool> _showParticle{false};
    Observable<bool> _showAudio{false};
    int _updateProcessCount = 10;
    std::vector<std::int64_t> _oldCounters;
    std::vector<float> _changePercent;
    std::vector<Color> _startColors, _startEmission;
    std::vector<Tween> _glowTweens;
    std::shared_ptr<AudioSource> m_sound;
    Disposable m_vibration;
    bool m_judging = false;

    DisposableBag m_main;
    Disposable m_judge;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
