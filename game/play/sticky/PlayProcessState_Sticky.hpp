#pragma once
// The gluing step (step code "9"). Two stages take turns. Stage 1: the player holds the glue gun
// and sprays glue over the hair patch; every strand the glue reaches is counted once and stuck to
// the nearest point of the wax strip on her skin. Letting go after new strands were glued begins
// stage 2: the glue sets and the player drags the finger down to peel the strip; pulled past 0.8
// while the finger is down, the strip drops away with the glued strands, she cries out, and stage 1
// begins again with a fresh strip. Above 96 % glued every strand left is glued at once, and the next
// peel completes the step one second later (stage 3). She cannot be turned in this step.
//
// Timed work lives in four holders: main (subscriptions, gun flights, the strip's reset), vibration
// (the buzz loop while the gun sprays), glue (the strip springing back after a short pull) and
// progress (the watch).
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "game/play/PlayProcessState.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class AudioPlayer;
class LevelFacade;
class Logger;
class ModelFacade;
class ModelView;
class Module_DataInGame;
class Module_Effect;
class Node;
class PhysicsWorld;
class PlayerInputState;
class Random;
class SequenceScheduler;
class StickyFacade;
class StickyView;
class Time;
class TweenManager;
struct Module_LayerIndex;
struct PlayProcessState_StickySettings;
struct StageRigObjects;

class PlayProcessState_Sticky final : public PlayProcessState {
public:
    using Settings = PlayProcessState_StickySettings;
    static constexpr std::string_view Title = "Sticky hairs";
    static constexpr std::string_view CrySound = "粘毛_女叫声{0}_AudNor";
    static constexpr int AutoGluePercent = 96; // above this the rest is glued at once
    static constexpr float PeelDone = 0.8f;     // the strip must pass this while the finger is down
    static constexpr float WatchInterval = 0.05f;
    static constexpr float NearestStrandGap = 0.3f; // the held gun never comes nearer to her
    static constexpr float SpringStep = 0.1f;       // a short pull falls back by this every 0.05 s
    static constexpr float SpringInterval = 0.05f;
    static const Color SetGlueColor;   // the glue has set: ready to peel
    static const Color FreshGlueColor; // a fresh strip

    PlayProcessState_Sticky(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, const Settings& settings,
                            StickyFacade& facade, LevelFacade& levelFacade, PlayerInputState& input,
                            ModelFacade& modelFacade, Module_DataInGame& dataInGame, Module_Effect& effect,
                            AudioPlayer& audio, Random& random, PhysicsWorld& physics, StageRigObjects& stage,
                            Module_LayerIndex& layers, Logger& log);
    ~PlayProcessState_Sticky() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // One check of the watch: the bar's new value from the glued share (its whole part, never
    // falling), or 100 once that is above 96.
    static int NextGlueProcess(int process, double gluedPercent);
    // The peel of a drag from the press at `pressY` to `y` (touch y counts from the bottom):
    // 0 at the press, 1 a drag of 0.7 × the screen centre's height down.
    static float PeelBlend(float pressY, float y, float screenCenterY);
    // The depth in front of the camera the gun is held at: CameraDistance, or nearer so it stays in
    // front of the nearest strand seen from `eye`.
    static float HeldGunDepth(const Settings& settings, const Node& eye, const Node* fur);
    static const Node& FurEye(const StageRigObjects& stage);

    // Read by tests and the built-in player.
    int StepIndex() const { return m_stepIndex.Value(); }
    int NowCoverFur() const { return m_nowCoverFur; }
    int AllCoverFur() const { return m_allCoverFur; }
    float GlueBlend() const { return m_glueBlend.Value(); }
    bool HoldsGun() const { return m_clickTool; }
    // The gun can be taken (a fresh strip lies on her skin).
    bool GunReady() const { return m_gunReady; }
    bool StickyParticleOn() const { return m_enableStickyParticle.Value(); }
    int Peels() const { return m_peels; }

private:
    void M_onHandleEnter();
    void M_onHandleOut();
    void M_onParticle(bool on);
    void M_onVibration(bool on);
    void M_onStepIndex(int step);
    void M_enterPeel();
    void M_enterGlueAgain();
    void M_peel();
    void M_watchCheck();
    void M_resetStrip();
    void M_setStripColor(const Color& c);
    Color M_stripColor() const;
    Node* M_stripMaterialTarget() const;

    Sequence WatchIE();
    Sequence SpringBackIE();
    Sequence GlueAgainIE();
    Sequence CompleteIE();
    Sequence ClearGlueImageIE();

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    const Settings& m_settings;
    StickyFacade& m_facade;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    ModelFacade& m_modelFacade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    AudioPlayer& m_audio;
    Random& m_random;
    PhysicsWorld& m_physics;
    StageRigObjects& m_stage;
    Module_LayerIndex& m_layers;
    Logger& m_log;

    Vec2 m_screenCenter{360, 640};
    float m_toolDepth = 0;
    ModelView* m_modelView = nullptr;
    bool m_clickTool = false;
    bool m_peelHeld = false;
    bool m_gunReady = true;
    Vec3 m_lastMousePos{0};
    Observable<bool> m_enableStickyParticle{false};
    Observable<bool> m_enableStickyAudio{false};
    Observable<bool> m_enableStickyVibration{false};
    Observable<int> m_stepIndex{1};
    bool m_firstEnterStep1 = true;
    bool m_haveNewAddFurInStep1 = false;
    int m_nowCoverFur = 0;
    int m_allCoverFur = 0;
    Observable<float> m_glueBlend{0.0f};
    float m_clickPosY = 0;
    int m_peels = 0;
    bool m_watching = false;

    DisposableBag m_main;
    DisposableBag m_vibration;
    DisposableBag m_glue;
    DisposableBag m_progress;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
