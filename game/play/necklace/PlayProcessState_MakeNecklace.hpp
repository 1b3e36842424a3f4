#pragma once
// The necklace step (step code "6"). Gems lie on the table; the finger picks one up (it floats a
// little above the finger in the rope's plane) and threads it by touching the hanging rope with it.
// A threaded gem can be pulled: the pull grows with the finger's distance from where it took hold,
// and a strong enough pull tears it off. Every lift packs the threaded gems into a group centred on
// the rope. With as many gems on the rope as the step asks for, the step is complete, and 1.3 s
// later the finished necklace is hung on the customer's chest.
//
// The services' headers are included whole: the state factory injects them by type.
#include "engine/assets/AssetCache.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/necklace/MakeNecklaceFacade.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_MakeNecklaceSettings.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class ModelView;
class Rigidbody;
class SinglePearlView;

class PlayProcessState_MakeNecklace final : public PlayProcessState {
public:
    using Settings = PlayProcessState_MakeNecklaceSettings;
    static constexpr std::string_view Title = "Pick gems for the necklace";
    static constexpr float JudgeInterval = 0.05f;
    static constexpr float HangDelay = 1.3f;
    static constexpr float RayLength = 100.0f;
    static constexpr float TouchOffsetShare = 0.1f; // of the screen height, above the finger
    static constexpr Vec2 ScreenSize{720.0f, 1280.0f};
    // Touches are y up from the bottom left; the camera's screen points have their origin top left.
    static Vec2 FromTouch(const Vec3& touch) { return Vec2(touch.x, ScreenSize.y - touch.y); }
    static constexpr std::string_view BackTemplate = "Necklace_Back";
    // How the threaded cord lies on her chest point: its clasps at the sides of her throat, where the
    // chain round her neck meets them, and the cord falling forwards over her upper chest (turned
    // round to face out, tilted forwards, a little smaller than on the stand).
    static constexpr Vec3 HangPosition{0.0f, 0.075f, -0.01f};
    static constexpr float HangTiltDegrees = 30.0f;
    static constexpr float HangScale = 0.68f;

    PlayProcessState_MakeNecklace(EventBus& bus, SequenceScheduler& scheduler, AssetCache& cache, Logger& log,
                                  const Settings& settings, MakeNecklaceFacade& facade, LevelFacade& levelFacade,
                                  PlayerInputState& input, ModelFacade& modelFacade, Module_DataInGame& dataInGame,
                                  Module_Effect& effect, PhysicsWorld& physics, StageRigObjects& stage,
                                  const Module_LayerIndex& layers);
    ~PlayProcessState_MakeNecklace() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // One judge tick: the bar's next value for `onRope` of `successCount` gems (it stops at 96 when
    // the per-gem share does not add up to 97).
    static int NextProcess(int process, int onRope, int successCount);
    static bool JudgeDone(int process) { return process >= 100; }

    SinglePearlView* Held() const;
    const Vec3& TouchOffset() const { return _touchOffset; }
    // Where a held loose gem is pulled to for a finger at `screen` (a touch position).
    Vec3 DragPoint(const Vec3& screen) const;

private:
    void M_onHandleEnter();
    void M_onHandleOut();
    void M_checkSuccess();
    // The bar: it runs on its own, past the state (the step is handed on the moment it completes),
    // until it is full or stops short for good, and never into the next step or the next rope.
    static Sequence JudgeIE(SequenceScheduler& scheduler, Module_DataInGame& dataInGame, MakeNecklaceFacade& facade);
    static Sequence HangIE(SequenceScheduler& scheduler, AssetCache& cache, Logger& log, MakeNecklaceFacade& facade, ModelView* customer,
                           std::weak_ptr<const void> customerLife);

    SequenceScheduler& m_scheduler;
    AssetCache& m_cache;
    Logger& m_log;
    const Settings& m_settings;
    MakeNecklaceFacade& m_facade;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    ModelFacade& m_modelFacade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    PhysicsWorld& m_physics;
    StageRigObjects& m_stage;
    const Module_LayerIndex& m_layers;

    Vec3 _screenCenter{0};
    Vec3 _touchOffset{0};
    Vec3 _startTouchPos{0};
    ModelView* m_customer = nullptr;
    SinglePearlView* m_held = nullptr;
    std::weak_ptr<const void> m_heldLife;
    bool m_success = false;

    DisposableBag m_main;

};
} // namespace atelier
