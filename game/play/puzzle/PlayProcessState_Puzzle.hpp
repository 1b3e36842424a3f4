#pragma once
// The puzzle step (step code "7"). Outlines of the pieces lie on the board; the pieces lie in the
// open drawer. The finger picks a piece (it floats well above the finger, so the finger never hides
// it) and drags it across the table; within reach of its outline the piece glows, and let go there
// it snaps into place, else it goes back to the drawer. With every piece in place the finished
// accessory is put on the customer (sets from 3000 up are kept at the table) and the step ends.
//
// The services' headers are included whole: the state factory injects them by type.
#include "engine/assets/AssetCache.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/puzzle/PuzzleFacade.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_PuzzleSettings.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class ModelView;
class Node;

class PlayProcessState_Puzzle final : public PlayProcessState {
public:
    using Settings = PlayProcessState_PuzzleSettings;
    static constexpr float JudgeInterval = 0.05f;
    static constexpr float ShowDelay = 1.3f;
    static constexpr float SuccessBlend = 0.5f;
    static constexpr float RayLength = 100.0f;
    static constexpr float TouchOffsetShare = 0.3f; // of the screen height, above the finger
    static constexpr Vec2 ScreenSize{720.0f, 1280.0f};
    // Touches are y up from the bottom left; the camera's screen points have their origin top left.
    static Vec2 FromTouch(const Vec3& touch) { return Vec2(touch.x, ScreenSize.y - touch.y); }
    static constexpr std::string_view PlaceSound = "拼图_AudNor";
    static constexpr Color GlowColor{0.3f, 0.3f, 0.3f, 1.0f};
    static constexpr float GlowTime = 1.0f;

    PlayProcessState_Puzzle(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, AssetCache& cache,
                            AudioPlayer& audio, Logger& log, const Settings& settings, PuzzleFacade& facade, LevelFacade& levelFacade,
                            GameConfigRead& config, PlayerInputState& input, ModelFacade& modelFacade,
                            Module_DataInGame& dataInGame, Module_Effect& effect, PhysicsWorld& physics,
                            StageRigObjects& stage, const Module_LayerIndex& layers);
    ~PlayProcessState_Puzzle() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // One judge tick: two steps of the bar towards placed / count of the way (100 from 97 on).
    static int NextProcess(int process, int placed, int count);
    // Strictly closer than SuccessDistance.
    bool WithinReach(const Vec3& piece, const Vec3& outline) const { return WithinReach(piece, outline, m_settings.SuccessDistance); }
    static bool WithinReach(const Vec3& piece, const Vec3& outline, float successDistance) {
        return glm::length(piece - outline) < successDistance;
    }
    // Where the finished accessory of a set goes: head (below 1000), chest (1000 to 1999), in place
    // of her hair (2000 to 2999), nowhere (3000 and above).
    enum class Worn { Head, Chest, InsteadOfHair, Kept };
    static Worn WornAt(int set) {
        return set < 1000 ? Worn::Head : set < 2000 ? Worn::Chest : set < 3000 ? Worn::InsteadOfHair : Worn::Kept;
    }

    Node* Held() const;
    const Vec3& TouchOffset() const { return _touchOffset; }
    bool Breath() const { return _breath.Value(); }
    int Placed() const { return m_facade.Placed; }

private:
    void M_onHandleEnter();
    void M_onHandleOut();
    void M_onBreath(bool on);
    void M_setShader(Node& piece, std::string_view shader);
    void M_place();
    static Sequence JudgeIE(SequenceScheduler& scheduler, Module_DataInGame& dataInGame, PuzzleFacade& facade);
    static Sequence SuccessIE(SequenceScheduler& scheduler, AssetCache& cache, EventBus& bus, Logger& log, int set,
                              ModelView* customer, std::weak_ptr<const void> customerLife);

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    AssetCache& m_cache;
    AudioPlayer& m_audio;
    Logger& m_log;
    const Settings& m_settings;
    PuzzleFacade& m_facade;
    LevelFacade& m_levelFacade;
    GameConfigRead& m_config;
    PlayerInputState& m_input;
    ModelFacade& m_modelFacade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    PhysicsWorld& m_physics;
    StageRigObjects& m_stage;
    const Module_LayerIndex& m_layers;

    Node* m_held = nullptr;
    std::weak_ptr<const void> m_heldLife;
    int m_heldIndex = -1;
    Vec3 m_startPos{0};
    Vec3 m_prevTouch{0};
    Vec3 _touchOffset{0};
    Observable<bool> _breath{false};
    ModelView* m_customer = nullptr;
    int m_set = 0;
    bool m_success = false;
    DisposableBag m_main;
};
} // namespace atelier
