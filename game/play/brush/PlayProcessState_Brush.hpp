#pragma once
// The pattern-brushing step (step code "3"). The player picks a print from the playing panel's row,
// presses the roller beside the customer and drags it: wherever the finger points on her garment
// the print is rolled on. Holding the roller off-centre turns her; with the designers' settings
// dragging her turns her too. Sound and vibration run only while the finger is over the garment.
// The bar shows the printed share; after the first release of the roller the panel offers Next.
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/brush/BrushFacade.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_BrushSettings.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class AudioSource;
class Node;

class PlayProcessState_Brush final : public PlayProcessState {
public:
    using Settings = PlayProcessState_BrushSettings;
    static constexpr std::string_view Title = "Print the dress";
    static constexpr const char* BrushSound = "刷2_AudBb";
    static constexpr float JudgeDelay = 1.0f, JudgeInterval = 0.05f;
    static constexpr float FirstShake = 1.0f, ShakeInterval = 3.0f;
    static constexpr float CameraBlend = 0.3f, RayLength = 100.0f;

    PlayProcessState_Brush(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, const Time& time,
                           AudioPlayer& audio, const Settings& settings, const Module_LayerIndex& layers,
                           PhysicsWorld& physics, StageRigObjects& stage, LevelFacade& levelFacade,
                           PlayerInputState& input, ModelFacade& modelFacade, BrushFacade& facade,
                           Module_DataInGame& dataInGame, Module_Effect& effect);
    ~PlayProcessState_Brush() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    double PrintedPercent() const;
    bool IsBrushHeld() const;
    bool IsCustomerHeld() const;
    bool IsSoundOn() const { return _showAudio.Value(); }

private:
    void M_onHandleEnter();
    void M_onHandleOut();
    void M_judge();
    void M_sound(bool on);
    void M_turnCustomer(float degrees);
    Vec2 M_touch() const;
    ScreenRay M_touchRay() const;
    Sequence ShakeLoopIE();

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    const Time& m_time;
    AudioPlayer& m_audio;
    const Settings& m_settings;
    const Module_LayerIndex& m_layers;
    PhysicsWorld& m_physics;
    StageRigObjects& m_stage;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    ModelFacade& m_modelFacade;
    BrushFacade& m_facade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;

    Node* _clickObj = nullptr;
    std::weak_ptr<const void> _clickLife;
    Vec2 _resolutionCenterPos{360, 640};
    Vec2 _lastPos{0};
    Node* _customer = nullptr;
    std::weak_ptr<const void> _customerLife;
    Observable<bool> _activeBrushFunc{false};
    Observable<bool> _showAudio{false};
    std::shared_ptr<AudioSource> m_sound;
    Disposable m_vibration;
    bool m_judging = false;

    DisposableBag m_main;
    Disposable m_judge;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
