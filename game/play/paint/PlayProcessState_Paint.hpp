#pragma once
// The spray-painting step (step code "2"). The player picks a colour from the playing panel's row,
// presses the spray can beside the customer and drags it: the can follows the finger and sprays,
// and the colour lands on her garment where the finger points (a little below it). Holding the can
// left or right of the screen centre turns her; dragging her turns her too. The bar shows how much
// of the garment carries paint; after the first release of the can the panel offers Next.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/core/Time.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/paint/PaintFacade.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_PaintSettings.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class Node;

class PlayProcessState_Paint final : public PlayProcessState {
public:
    using Settings = PlayProcessState_PaintSettings;
    static constexpr std::string_view Title = "Dye the dress";
    static constexpr float JudgeDelay = 1.0f;    // seconds before the bar starts to follow
    static constexpr float JudgeInterval = 0.05f; // seconds between checks
    static constexpr float FirstShake = 1.0f, ShakeInterval = 3.0f;
    static constexpr float CameraBlend = 0.3f;
    static constexpr float RayLength = 100.0f;

    PlayProcessState_Paint(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, const Time& time,
                           const Settings& settings, const Module_LayerIndex& layers, PhysicsWorld& physics,
                           StageRigObjects& stage, LevelFacade& levelFacade, PlayerInputState& input,
                           ModelFacade& modelFacade, PaintFacade& facade, Module_DataInGame& dataInGame,
                           Module_Effect& effect);
    ~PlayProcessState_Paint() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // One check of the judge: the bar climbs two steps at most while it lags behind the painted
    // share, and jumps from 99 to 100 (so it reaches 100 only past 98 % painted).
    static int NextProcess(int process, double painted);
    // 1 − the combined ratio of the counters, in percent.
    double PaintedPercent() const;

    // Read by tests and the automation.
    bool IsCanHeld() const;
    bool IsCustomerHeld() const;
    bool IsJudging() const { return m_judging; }

private:
    void M_onHandleEnter();
    void M_onHandleOut();
    void M_judge();
    void M_turnCustomer(float degrees);
    Vec3 M_worldUnderTouch(float depth) const;
    Vec2 M_touch() const;
    Sequence ShakeLoopIE();

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    const Time& m_time;
    const Settings& m_settings;
    const Module_LayerIndex& m_layers;
    PhysicsWorld& m_physics;
    StageRigObjects& m_stage;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    ModelFacade& m_modelFacade;
    PaintFacade& m_facade;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;

    Node* _clickObj = nullptr;
    std::weak_ptr<const void> _clickLife;
    Vec2 _resolutionCenterPos{360, 640};
    Vec2 _lastPos{0};
    Node* _customer = nullptr;
    std::weak_ptr<const void> _customerLife;
    Observable<bool> _activeParticleShow{false};
    Observable<bool> _activeParticleLogic{false};
    bool m_judging = false;

    DisposableBag m_main;
    Disposable m_judge;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
