#pragma once
// The nail-dyeing step (step code "8"), on the nail close-up. Three stages, counted by the facade's
// NowStep: trim (drag the spinning drill over the old nail until every piece is off; the bar counts
// the pieces), polish (choose a colour, the brush comes down, and while a finger is held the colour
// spreads over the fresh nail) and done (past 90 % the brush withdraws, every nail of the hand takes
// the colour and the step completes by itself).
//
// The services' headers are included whole: the state factory injects them by type.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/dyenails/DyeNailsFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_DyeNailsSettings.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace atelier {
class Material;
class Node;

class PlayProcessState_DyeNails final : public PlayProcessState {
public:
    using Settings = PlayProcessState_DyeNailsSettings;
    static constexpr std::string_view TrimTitle = "Trim this nail";
    static constexpr std::string_view PolishTitle = "Make a nail art";
    static constexpr std::string_view TrimSound = "擦衣服去指甲盖_AudBb";
    static constexpr float JudgeInterval = 0.05f;  // seconds between looks at the broken pieces
    static constexpr float DoneProgress = 0.9f;    // polish above this finishes the nail
    static constexpr float TouchOffsetShare = 0.2f; // the drill follows a point this share of the screen above the finger
    static constexpr float RayLength = 100.0f;
    static constexpr float SpinDegrees = 100.0f;   // the band's turn per frame
    static constexpr float NewNailSlide = 1.5f;
    static constexpr float BrushLower = 0.5f;
    static constexpr float BrushWithdraw = 2.0f;
    static constexpr float DoneHold = 1.0f;
    static constexpr float FullMask = 10.0f;
    // The hints' strokes, centred on the worked nail: along the nail for the trim, back towards the
    // cuticle for the polish.
    static inline const Vec3 TrimHintStroke{-0.0055f, 0.0f, 0.0212f};
    static inline const Vec3 PolishHintStroke{-0.0039f, 0.0f, -0.0145f};

    PlayProcessState_DyeNails(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, AudioPlayer& audio,
                              AssetCache& cache, const Settings& settings, DyeNailsFacade& facade, LevelFacade& levelFacade,
                              PlayerInputState& input, Module_DataInGame& dataInGame, Module_Effect& effect,
                              StageRigObjects& stage, PhysicsWorld& physics, const Module_LayerIndex& layers);
    ~PlayProcessState_DyeNails() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // Where a screen ray meets the drag plane (the points with y = -Pos_Y), if it does.
    static std::optional<Vec3> OnDragPlane(const Vec3& origin, const Vec3& direction, float posY);

    // Read by tests and the built-in player; tests also set the polish progress directly.
    float Progress() const { return _progress.Value(); }
    Observable<float>& PolishProgress() { return _progress; }
    bool StepTwoReady() const { return _stepTwoReady; }
    Node* PressedTool() const { return m_pressed; }
    Node* Overlay() const { return _newNailShow; }
    Node* Brush() const { return m_brush; }
    bool IsSoundOn() const { return _playSound.Value(); }
    bool IsVibrating() const { return _vibrate.Value(); }
    const std::shared_ptr<Material>& PolishMaterial() const { return m_polish; }

private:
    void M_onTouchDown();
    void M_onTouchUp();
    void M_onNowStep(int step);
    void M_onProgress(float p);
    void M_onChoose(int index);
    void M_onSound(bool on);
    void M_onVibrate(bool on);
    void M_closeHint(bool& closed);
    // A fresh copy of polish `number`; a polish without a material fails naming the level.
    std::shared_ptr<Material> M_polishCopy(int number);
    void M_showHint(const Vec3& stroke);
    Vec3 M_screenPoint(const Vec3& touch) const;
    std::optional<Vec3> M_rayPlane(const Vec3& touch) const;

    Sequence JudgeIE();
    Sequence StepTwoIE();
    Sequence ChooseIE(int need);
    Sequence StepThreeIE();

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    AudioPlayer& m_audio;
    const Settings& m_settings;
    DyeNailsFacade& m_facade;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    StageRigObjects& m_stage;
    PhysicsWorld& m_physics;
    const Module_LayerIndex& m_layers;
    ResourceLoader m_loader;

    Node* m_pressed = nullptr;
    Vec3 m_pressedStart{0};
    Vec3 m_lastTouch{0};
    Vec3 m_touchOffset{0};
    bool _stepTwoReady = false;
    bool m_polishChosen = false;
    Observable<float> _progress{0.0f};
    Node* _newNailShow = nullptr;
    Node* m_brush = nullptr;
    std::shared_ptr<Material> m_polish;
    std::shared_ptr<AudioSource> m_sound;
    Observable<bool> _playSound{false};
    bool m_trimHintClosed = false;
    bool m_polishHintClosed = false;
    Observable<bool> _vibrate{false};
    Disposable m_vibrationBeat;

    DisposableBag m_main;
    Disposable m_judge;
    // Sequences hold this: a state object that is gone never resumes one.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
