#pragma once
// The shaving step (step code "10"). Stage 1: the player holds the foam can and sprays foam over
// the hair patch; every strand the foam reaches is counted once. Above 90 % covered the bar shows
// 100, the can flies away and the razor comes in. Stage 2: one second later the bar restarts from 0
// and rises as the razor removes foamed strands; at 96 % the rest goes by itself and the step moves
// on half a second later. Touching her (not a tool) turns her about her up axis.
//
// Timed work lives in three holders: main (subscriptions, tool flights), vibration (the buzz loop
// while a tool works) and progress (the stage's watch).
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "game/play/PlayProcessState.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class AudioPlayer;
class AudioSource;
class LevelFacade;
class ModelFacade;
class ModelView;
class Module_DataInGame;
class Module_Effect;
class Node;
class PhysicsWorld;
class PlayerInputState;
class SequenceScheduler;
class ShaveFacade;
class IShaveView;
class Time;
class TweenManager;
struct Module_LayerIndex;
struct PlayProcessState_ShaveSettings;
struct StageRigObjects;

class PlayProcessState_Shave final : public PlayProcessState {
public:
    using Settings = PlayProcessState_ShaveSettings;
    static constexpr std::string_view Title = "Shaving hairs";
    static constexpr std::string_view FoamSound = "喷泡沫_AudBb";
    static constexpr float CoverDonePercent = 90.0f; // stage 1 ends above this
    static constexpr int ShaveDonePercent = 96;      // stage 2 ends at this
    static constexpr float WatchInterval = 0.1f;
    static constexpr float NearestStrandGap = 0.3f; // the held tools never come nearer to her

    PlayProcessState_Shave(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, const Time& time,
                           const Settings& settings, ShaveFacade& facade, LevelFacade& levelFacade,
                           PlayerInputState& input, ModelFacade& modelFacade, Module_DataInGame& dataInGame,
                           Module_Effect& effect, AudioPlayer& audio, PhysicsWorld& physics, StageRigObjects& stage,
                           Module_LayerIndex& layers);
    ~PlayProcessState_Shave() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // One check of stage 1: the bar's new value from the covered share (the whole part, never
    // falling), or 100 once the share is above 90.
    static int NextCoverProcess(int process, double coveredPercent);
    // The depth in front of the camera the tools are held at: CameraDistance, or nearer so they
    // stay in front of the nearest strand, seen from `eye` (FurEye: the close-up's camera).
    static float HeldToolDepth(const Settings& settings, const Node& eye, const Node* fur);
    static const Node& FurEye(const StageRigObjects& stage);
    // One check of stage 2: the same for the shaved share; 100 from 96 on.
    static int NextShaveProcess(int process, double shavedPercent);

    // Read by tests and the built-in player.
    int StepIndex() const { return m_stepIndex.Value(); }
    int NowCoverFur() const { return m_nowCoverFur; }
    int AllCoverFur() const { return m_allCoverFur; }
    bool HoldsTool() const { return m_clickTool; }
    bool HoldsModel() const { return m_clickModel; }
    // How far in front of the camera the held tool is: CameraDistance, or less for a near body part.
    float ToolDepth() const { return m_toolDepth; }
    bool ShaveParticleOn() const { return m_enableShaveParticle.Value(); }
    IShaveView* CurrentTool() const;

private:
    void M_onHandleEnter();
    void M_onHandleOut();
    void M_release();
    void M_onShaveParticle(bool on);
    void M_onFoamAudio(bool on);
    void M_onVibration(bool on);
    void M_onStepIndex(int step);
    void M_coverCheck();
    void M_shaveCheck();
    void M_complete();
    int M_strandsLeft() const;
    Node* M_canButton() const;

    Sequence CoverWatchIE();
    Sequence ShaveWatchIE();
    Sequence RazorInIE();
    Sequence CompleteIE();

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    const Time& m_time;
    const Settings& m_settings;
    ShaveFacade& m_facade;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    ModelFacade& m_modelFacade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    AudioPlayer& m_audio;
    PhysicsWorld& m_physics;
    StageRigObjects& m_stage;
    Module_LayerIndex& m_layers;

    Vec2 m_screenCenter{360, 640};
    float m_toolDepth = 0;
    ModelView* m_modelView = nullptr;
    bool m_clickTool = false;
    bool m_clickModel = false;
    Vec3 m_lastMousePos{0};
    Observable<bool> m_enablePaintFunc{false};
    Observable<bool> m_enableShaveParticle{false};
    Observable<bool> m_enableFoamKitAudio{false};
    Observable<bool> m_enableShaveVibration{false};
    Observable<int> m_stepIndex{1};
    int m_nowCoverFur = 0;
    int m_allCoverFur = 0;
    bool m_completing = false;
    std::shared_ptr<AudioSource> m_foamAudio;

    DisposableBag m_main;
    DisposableBag m_vibration;
    DisposableBag m_progress;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
