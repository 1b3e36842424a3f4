#pragma once
// The free cutting step (step code "13"): the cut's own timelines, steered. The player holds a
// pair of scissors of their own and steers them like a joystick round the finger; the cut plays
// only while the finger is held and the scissors point along the line, within an allowed angle
// (40 degrees, any direction between the timeline's offset markers). Each segment begins with the
// camera and the scissors flying to it and ends with them flying back to the resting view.
//
// Timed work: main (subscriptions, progress watch, end), touch (the segment cycle: start and
// return), path (the running arc moves).
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/cut/CutArcMoves.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/TimeLineConfig.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/newcut/NewScissorFacade.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/PlayProcessState_NewCutSettings.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class Node;
class NewScissorView;
class TimeLineObjIndex;
class UIJoystickPanel;

class PlayProcessState_NewCut final : public PlayProcessState {
public:
    using Settings = PlayProcessState_NewCutSettings;
    static constexpr std::string_view Title = "Cut this dress";
    static constexpr float WatchInterval = 0.05f;
    static constexpr float CompletePercent = 98.0f;
    static constexpr float NarrowAngle = 40.0f; // degrees the scissors may point off the line
    static constexpr float WideAngle = 360.0f;  // between the offset markers: any direction
    static constexpr int PromptType = 2;        // the playing panel's free-cutting hint
    // The player's scissors take the timeline scissors' rotation times this when they align.
    static const Quat Q;
    // The node under the timeline's scissors model whose right runs along the cut and whose back
    // faces the viewer: the frame the steering compares with.
    static constexpr std::string_view SteerFrameName = "NewCut_SteerFrame";

    PlayProcessState_NewCut(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, const Settings& settings,
                            TimeLineFacade& timeLineFacade, LevelFacade& levelFacade, PlayerInputState& input,
                            Module_VirtualCamera& virtualCamera, CutTimeLineCreate& cutTimeLine,
                            Module_DataInGame& dataInGame, Module_Effect& effect, CutStageObjects& objects,
                            NewScissorFacade& scissorFacade, PanelManager& panels);
    ~PlayProcessState_NewCut() override;

    void Start() override;
    void Update() override;
    void Dispose() override;

    // Joystick angle in degrees from screen up, negative to the left (y up, as touches are).
    static float JoystickAngle(Vec2 offset);
    // Where the offset lies against the dead zone and the ring (both shares of the width).
    enum class Zone { Dead, Live, Beyond };
    static Zone JoystickZone(Vec2 offset, float screenWidth, float minShare, float maxShare);
    // True when the scissors' forward is less than `allowed` degrees off the cut's direction.
    static bool Aligned(const Vec3& cutDirection, const Vec3& scissorsForward, float allowed);
    // The joystick direction in the camera's plane, projected onto the plane normal to `back`.
    static Vec3 SteerDirection(const Vec3& cameraUp, const Vec3& cameraBack, float angle, const Vec3& back);

    // Read by tests, the autoplayer and the benchmark.
    float OffsetAngle() const { return m_OffsetAngle; }
    Vec3 TopOffset() const { return m_TopOffset; }
    bool IsTimelinePlaying() const { return m_TimelinePlaying; }
    bool IsIdleState() const { return m_IsIdleState; }
    bool CouldRotateScissor() const { return m_CouldRotateScissor; }
    bool IsSuccess() const { return m_IsSuccess; }
    bool IsPathMoving() const { return m_arcs.PathMoving(); }
    double ContinuePlayTime() const { return m_ContinuePlayTime; }
    Node* SteerFrame() const;

private:
    TimeLineObjIndex* M_avatar() const;
    TimeLineObjIndex* M_camera() const;
    NewScissorView* M_view() const;
    Node& M_tempCameraNode() const;
    void M_takeSegment(const SinglePointInfo& segment);
    void M_onHandleEnter();
    void M_onHandleOut();
    void M_onSingleEnd();
    void M_steer();
    void M_startTimeline();
    void M_stopTimeline();
    void M_check();
    void M_showJoystick();
    void M_closePanel();

    Sequence SegmentStartIE();
    Sequence SegmentReturnIE(bool lastDone);
    Sequence EndIE();

    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    const Settings& m_settings;
    TimeLineFacade& m_timeLineFacade;
    LevelFacade& m_levelFacade;
    PlayerInputState& m_input;
    Module_VirtualCamera& m_virtualCamera;
    CutTimeLineCreate& m_cutTimeLine;
    Module_DataInGame& m_dataInGame;
    Module_Effect& m_effect;
    CutStageObjects& m_objects;
    NewScissorFacade& m_scissorFacade;
    PanelManager& m_panels;

    float m_OffsetAngle = NarrowAngle;
    Vec3 m_TopOffset{0};
    bool m_TimelinePlaying = false;
    bool m_TimelineSingleEnd = false;
    bool m_IsSuccess = false;
    bool m_IsIdleState = true;
    bool m_CouldRotateScissor = false;
    bool m_RefreshTargetInfo = false;
    bool m_lastSegmentDone = false;
    double m_ContinuePlayTime = 0;
    Vec3 _tempCameraPos{0};
    Vec3 _tempCameraRot{0};
    float _tempCameraFov = 40;
    Vec3 _tempScissorsPos{0};
    Vec3 _tempScissorsRot{0};
    Vec2 m_ScreenCenter{0};
    Vec2 m_fingerAt{0};
    UIJoystickPanel* m_panel = nullptr;
    bool m_watching = false;
    CutArcMoves m_arcs;

    DisposableBag m_main;
    DisposableBag m_touch;
    DisposableBag m_path;
    Disposable m_watch;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
