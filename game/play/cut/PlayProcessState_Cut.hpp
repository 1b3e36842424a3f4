#pragma once
// The timeline cutting step (step code "1"). The player does not steer the scissors: the cut is
// an authored pair of timelines that advances while a finger is held (and by itself in the
// stretches the timeline marks to play alone). Each lift flies the camera and a loose pair of
// scissors back to a resting view along an arc round her; the next touch flies them to where the
// next segment begins. Past 98 % of the timeline she is rebuilt in the finished garment.
//
// The services' headers are included whole: the state factory injects them by type.
//
// Timed work lives in three holders: Main() of the step base (subscriptions, the progress watch, the
// end), touch (the one running enter sequence) and path (the running arc moves; every new move
// cancels them). Every sequence runs on the base's lifetime token.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/Tween.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/StepState.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/cut/CutArcMoves.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/TimeLineConfig.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/PlayProcessState_CutSettings.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class Node;
class TimeLineObjIndex;

class PlayProcessState_Cut final : public StepState {
public:
    using Settings = PlayProcessState_CutSettings;
    static constexpr std::string_view Title = "Cut this dress";
    static constexpr float WatchInterval = 0.05f;  // seconds between progress checks
    static constexpr float CompletePercent = 98.0f;

    PlayProcessState_Cut(StepContext& context, const Settings& settings, TimeLineFacade& timeLineFacade,
                         CutTimeLineCreate& levelCreate, CutStageObjects& objects);
    ~PlayProcessState_Cut() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // One progress check: the bar catches up by at most one percent.
    static int NextProcess(int process, double percent);

    // Read by tests and the automation.
    float PlaySpeed() const { return _playSpeed.Value(); }
    float BaseSpeed() const { return _baseSpeed; }
    bool IsForcePlay() const { return forcePlayTimeLine; }
    bool NeedAddOneIndex() const { return needAddOneIndex; }
    bool IsPathMoving() const { return m_arcs.PathMoving(); }
    bool IsStartCut() const { return _startCut; }
    bool IsSuccess() const { return _success; }
    double HandleOutTime() const { return _handleOutTime; }

private:
    TimeLineObjIndex* M_avatar() const;
    TimeLineObjIndex* M_camera() const;
    Node& M_tempCameraNode() const;
    void M_setTimelineSpeeds(float speed);
    void M_onPlaySpeed(float speed);
    void M_onSpeedMarker(float speed);
    void M_onSingleEnd();
    void M_onHandleEnter();
    void M_onHandleOut();
    void M_liftSequence();
    void M_takeSegment(const SinglePointInfo& segment);
    void M_putTempCameraAtMainCamera();
    void M_check();
    void M_startEnd();
    void M_words();

    Sequence EnterIE();
    Sequence EndIE();

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    const Settings& m_settings;
    TimeLineFacade& m_timeLineFacade;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    Module_VirtualCamera& m_virtualCamera;
    ModelFacade& m_modelFacade;
    CutTimeLineCreate& m_levelCreate;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    CutStageObjects& m_objects;

    Observable<float> _playSpeed{0.0f};
    float _baseSpeed = 0;
    bool _startCut = false;
    Vec3 _tempCameraPos{0.0f};
    Vec3 _tempCameraRot{0.0f};
    float _tempCameraFov = 40;
    Vec3 _tempScissorsPos{0.0f};
    Vec3 _tempScissorsRot{0.0f};
    double _handleOutTime = 0;
    bool forcePlayTimeLine = false;
    bool needAddOneIndex = false;
    CutArcMoves m_arcs;
    bool _success = false;
    bool m_watching = false;

    DisposableBag m_touch;
    DisposableBag m_path;
    Disposable m_watch;
};
} // namespace atelier
