/*
 * Runs the free cut as a cycle of segments. A touch at rest starts SegmentStartIE, which flies
 * camera and scissors to the segment, sets the timeline's time and allows steering. From then on
 * Update compares the joystick's direction with the cut line and lets the timelines run only while
 * they agree. The end of a segment picks the next target and starts SegmentReturnIE, after which a
 * new touch counts. Beside this, M_check watches the progress on a timer and starts EndIE, which
 * removes the timelines and completes the step.
 */
#include "game/play/newcut/PlayProcessState_NewCut.hpp"

#include "engine/anim/TimelinePlayer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/panels/UIJoystickPanel.hpp"
#include "game/play/VectorExtensions.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/play/newcut/NewScissorView.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_PromptState.hpp"
#include "game/types/events/Event_TimeLineEnd.hpp"
#include "game/types/events/Event_TimeLineSingleEnd.hpp"
#include "game/types/events/Event_TimelineCutOffsetMax.hpp"
#include "game/types/events/Event_TimelineCutOffsetMin.hpp"
#include "game/types/events/Event_TimelineSpeedChange.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace atelier {
// Turns the steering frame's axes into the assembly's: forward (0, 0, 1) becomes (1, 0, 0), the
// frame's right and so the cut's direction, and up (0, 1, 0) becomes (0, 0, -1), the side facing
// the viewer.
const Quat PlayProcessState_NewCut::Q{0.5f, -0.5f, 0.5f, -0.5f}; // w, x, y, z

namespace {
// The timeline's scissors are made blades-forward, lying in the cut's plane with their right
// pointing into the cloth. Steering wants a frame whose right runs along the cut and whose back
// faces the viewer: x along the blades, y down, z into the cloth.
const Quat kSteerFrame = glm::quat_cast(glm::mat3(Vec3(0, 0, 1), Vec3(0, -1, 0), Vec3(1, 0, 0)));
} // namespace

// The arcs ask for the field of view through a callback, so they can read the segment taken last
// and not a value fixed at construction.
PlayProcessState_NewCut::PlayProcessState_NewCut(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                                 const Settings& settings, TimeLineFacade& timeLineFacade,
                                                 LevelFacade& levelFacade, PlayerInputState& input,
                                                 Module_VirtualCamera& virtualCamera, CutTimeLineCreate& cutTimeLine,
                                                 Module_DataInGame& dataInGame, Module_Effect& effect,
                                                 CutStageObjects& objects, NewScissorFacade& scissorFacade,
                                                 PanelManager& panels)
    : PlayProcessState(bus), m_scheduler(scheduler), m_tweens(tweens), m_settings(settings),
      m_timeLineFacade(timeLineFacade), m_levelFacade(levelFacade), m_input(input), m_virtualCamera(virtualCamera),
      m_cutTimeLine(cutTimeLine), m_dataInGame(dataInGame), m_effect(effect), m_objects(objects),
      m_scissorFacade(scissorFacade), m_panels(panels),
      m_arcs(bus, scheduler, tweens, settings.OutCurveMove, settings.OutCurveRotate, objects,
             [this] { return _tempCameraFov; }) {}

// The timer, subscriptions and sequences work on this object, so they are ended before its members
// go. Unlike Dispose, this leaves the panel, the tools and the bus alone.
PlayProcessState_NewCut::~PlayProcessState_NewCut() {
    m_watch.Dispose();
    m_touch.Clear();
    m_path.Clear();
    m_main.Clear();
    m_arcs.KillFov();
}

// --- pure rules ---------------------------------------------------------------------------------

float PlayProcessState_NewCut::JoystickAngle(Vec2 offset) {
    const float len = glm::length(offset);
    // A centred joystick has no direction; 0 also avoids dividing by zero.
    if (len <= 0.0f) return 0.0f;
    // Measured from straight up, positive to the right: (0, 1) gives 0, (1, 0) gives 90, (-1, 0)
    // gives -90 and (0, -1) gives 180. The clamp keeps rounding from pushing the ratio past 1,
    // where acos yields NaN.
    const float angle = glm::degrees(std::acos(std::clamp(offset.y / len, -1.0f, 1.0f)));
    return offset.x < 0 ? -angle : angle;
}

// The limits are shares of the screen's width. With a width of 1000 and limits of 0.05 and 0.15,
// an offset of 40 is Dead, 100 is Live and 200 is Beyond.
PlayProcessState_NewCut::Zone PlayProcessState_NewCut::JoystickZone(Vec2 offset, float screenWidth, float minShare,
                                                                   float maxShare) {
    const float x = offset.x / screenWidth, y = offset.y / screenWidth;
    const float r2 = x * x + y * y;
    if (r2 < minShare * minShare) return Zone::Dead;
    if (r2 > maxShare * maxShare) return Zone::Beyond;
    return Zone::Live;
}

// The vectors need not be normalised. One of zero length has no direction and counts as not
// aligned.
bool PlayProcessState_NewCut::Aligned(const Vec3& cutDirection, const Vec3& scissorsForward, float allowed) {
    const float a = glm::length(cutDirection), b = glm::length(scissorsForward);
    if (a <= 0 || b <= 0) return false;
    const float cosine = std::clamp(glm::dot(cutDirection, scissorsForward) / (a * b), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) < allowed;
}

// Turns the camera's up by the joystick's angle, then removes the part along `back`, so the result
// lies in the cloth's plane. With back (0, 0, 1), a turned vector (0, 0.8, 0.6) becomes (0, 0.8,
// 0). It shrinks to zero when the turned vector runs along `back`, so callers check the length
// before normalising.
Vec3 PlayProcessState_NewCut::SteerDirection(const Vec3& cameraUp, const Vec3& cameraBack, float angle,
                                             const Vec3& back) {
    const Vec3 d = VectorExtensions::Rotate(cameraUp, cameraBack, angle);
    return glm::cross(back, glm::cross(d, back));
}

// --- set-up -------------------------------------------------------------------------------------

TimeLineObjIndex* PlayProcessState_NewCut::M_avatar() const {
    return m_timeLineFacade.TimeLineObjIndexChoose(TimeLineType::Avatar);
}
TimeLineObjIndex* PlayProcessState_NewCut::M_camera() const {
    return m_timeLineFacade.TimeLineObjIndexChoose(TimeLineType::Camera);
}
NewScissorView* PlayProcessState_NewCut::M_view() const { return m_scissorFacade.View(); }
Node& PlayProcessState_NewCut::M_tempCameraNode() const { return m_objects.tempCamera->GetNode(); }

// Null until Start has added the frame, and again when the camera timeline or its model is gone.
Node* PlayProcessState_NewCut::SteerFrame() const {
    TimeLineObjIndex* cam = M_camera();
    Node* model = cam ? cam->ScissorsModel() : nullptr;
    return model ? model->Find(SteerFrameName) : nullptr;
}

// Copies the targets of the next flight, and the time from which the cut goes on after it.
void PlayProcessState_NewCut::M_takeSegment(const SinglePointInfo& segment) {
    _tempCameraPos = segment.CameraPos;
    _tempCameraRot = segment.CameraRot;
    _tempCameraFov = segment.CameraFov;
    _tempScissorsPos = segment.ScissorsPos;
    _tempScissorsRot = segment.ScissorsRot;
    m_ContinuePlayTime = segment.Time;
}

void PlayProcessState_NewCut::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::NewCut);
    m_dataInGame.StepComplete() = false;
    SetTitle(std::string(Title));
    // These checks come before the timer, the panel and the subscriptions, so a step that was
    // built wrong throws without leaving any of them running.
    TimeLineObjIndex* avatar = M_avatar();
    TimeLineObjIndex* cam = M_camera();
    if (!avatar || avatar->startInfo.empty())
        throw std::logic_error("newcut: the avatar timeline has no segments (segment 0 starts the step)");
    if (!cam || !cam->ScissorsModel()) throw std::logic_error("newcut: the camera timeline has no scissors model");
    if (!M_view()) throw std::logic_error("newcut: the player's scissors were not built");

    m_dataInGame.Process() = 0;
    m_watching = true;
    m_watch = m_scheduler.Every(WatchInterval, [this] { M_check(); });
    Bus().Publish(Event_PromptState{true, PromptType});
    // The first segment is made the target here, because the first touch flies to whatever was
    // taken last.
    M_takeSegment(avatar->startInfo.front());
    Node& temp = M_tempCameraNode();
    temp.SetLocalPosition(Vec3(0, 1.2f, -2.0f));
    temp.SetLocalEulerDegrees(Vec3(6, 0, 0));
    m_input.Reset();
    m_ScreenCenter = ScreenLayout::ReferenceSize() * 0.5f;

    // Only the player's scissors are seen; the timeline's still cut the dashes and carry the sparkle.
    Node& model = *cam->ScissorsModel();
    // Only the renderers are switched off. The nodes stay as they are, since the steering frame
    // hangs below this model and moves with it.
    std::vector<Renderer*> renderers;
    model.GetComponentsInChildren<Renderer>(renderers, true);
    for (Renderer* r : renderers) r->SetEnabled(false);
    if (!model.Find(SteerFrameName)) {
        Node& frame = model.GetScene().CreateNode(std::string(SteerFrameName), &model);
        frame.SetLocalRotation(kSteerFrame);
    }
    m_panel = &m_panels.Open<UIJoystickPanel>(PanelLayer::BelowPage);

    m_main += Bus().Subscribe<Event_TimeLineSingleEnd>([this](const Event_TimeLineSingleEnd&) { M_onSingleEnd(); });
    // These markers widen or narrow the angle by which the scissors may stray from the line;
    // M_steer uses the new limit at its next update.
    m_main += Bus().Subscribe<Event_TimelineCutOffsetMax>(
        [this](const Event_TimelineCutOffsetMax&) { m_OffsetAngle = WideAngle; });
    m_main += Bus().Subscribe<Event_TimelineCutOffsetMin>(
        [this](const Event_TimelineCutOffsetMin&) { m_OffsetAngle = NarrowAngle; });
    // The speed markers and the timeline's end mean nothing here: the steering decides the speed,
    // the progress watch the end.
    m_main += Bus().Subscribe<Event_TimelineSpeedChange>([](const Event_TimelineSpeedChange&) {});
    m_main += Bus().Subscribe<Event_TimeLineEnd>([](const Event_TimeLineEnd&) {});
    m_main += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onHandleEnter();
    });
    m_main += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onHandleOut();
    });
}

// --- touches ------------------------------------------------------------------------------------

void PlayProcessState_NewCut::M_onHandleEnter() {
    Bus().Publish(Event_PromptState{false, PromptType});
    m_fingerAt = Vec2(m_input.MousePosition.Value());
    // Only a touch at rest starts a segment. Within a running segment the finger may lift and come
    // down again: the state is not idle then, and M_steer simply goes on from where the cut
    // stopped.
    if (m_IsSuccess || m_arcs.PathMoving() || !m_IsIdleState) return;
    m_touch.Clear();
    m_touch += m_scheduler.Start(SegmentStartIE(), m_life);
    m_IsIdleState = false;
}

void PlayProcessState_NewCut::M_onHandleOut() {
    Bus().Publish(Event_PromptState{true, PromptType});
    // The next touch starts with a centred joystick.
    m_TopOffset = Vec3(0);
}

Sequence PlayProcessState_NewCut::SegmentStartIE() {
    m_path.Clear();
    m_objects.brain->SetDefaultBlendTime(0.5f);
    Node& temp = M_tempCameraNode();
    temp.SetActive(false);
    temp.SetActive(true);
    m_path += m_scheduler.Start(m_arcs.MovePathEnterIE(m_arcs.Arc(temp, _tempCameraPos, Quat(glm::radians(_tempCameraRot)),
                                                                  *m_objects.cameraPivot, true, m_settings.EnterPathTime)),
                                m_life);
    if (NewScissorView* view = M_view()) {
        // A return flight may still be moving the assembly; two tweens would pull it to different
        // places.
        m_tweens.Kill(view->mAll);
        m_tweens.Move(*view->mAll, _tempScissorsPos, m_settings.EnterPathTime);
        // The segment stores the rotation of the timeline's scissors. The two factors turn it into
        // the assembly's axes, the same pose M_steer sets when the scissors are aligned.
        m_tweens.Rotate(*view->mAll, Quat(glm::radians(_tempScissorsRot)) * kSteerFrame * Q, m_settings.EnterPathTime);
    }
    // Until the timeline has been set to this segment's start, its time says nothing about which
    // segment comes next, so M_onSingleEnd must not choose one.
    m_RefreshTargetInfo = false;
    co_await m_scheduler.Wait(m_settings.EnterPathTime);
    m_timeLineFacade.SetTime(m_ContinuePlayTime);
    m_RefreshTargetInfo = true;
    m_CouldRotateScissor = true;
    // The cut begins at once. The next M_steer stops it again if the finger is up, in the dead
    // zone or off the line.
    M_startTimeline();
    co_await m_scheduler.Wait(0.1f);
}

// --- steering -----------------------------------------------------------------------------------

void PlayProcessState_NewCut::Update() {
    if (m_IsSuccess) return;
    M_steer();
    M_showJoystick();
}

// Each update moves the assembly towards the timeline's scissors, turns it towards the finger's
// direction and then decides whether the cut runs. Every way out either starts or stops the
// timelines.
void PlayProcessState_NewCut::M_steer() {
    NewScissorView* view = M_view();
    Node* frame = SteerFrame();
    if (!m_CouldRotateScissor || !m_input.HandleStay.Value() || !view || !frame) {
        M_stopTimeline();
        return;
    }
    Node& all = *view->mAll;
    // Covers a fifth of the remaining distance per update: a gap of 1 becomes 0.8, then 0.64.
    all.SetPosition(glm::mix(all.Position(), frame->Position(), 0.2f));
    const Vec3 movement = m_input.MouseOffset.Value();
    m_TopOffset += movement;
    const Vec2 offset(m_TopOffset);
    // Taken with this update's movement included, even if that movement is withdrawn below, so a
    // finger beyond the ring can still change the direction.
    const float angle = JoystickAngle(offset);
    const float width = float(ScreenLayout::ReferenceWidth);
    const Zone zone = JoystickZone(offset, width, m_settings.m_JoystickMin, m_settings.m_JoystickMax);
    if (zone == Zone::Dead) {
        M_stopTimeline();
        return;
    }
    // The joystick stays on its ring: a move that would leave it does not count.
    if (zone == Zone::Beyond) m_TopOffset -= movement;

    Node& camera = m_objects.mainCamera->GetNode();
    const Vec3 back = -frame->Forward();
    const Vec3 f = SteerDirection(camera.Up(), -camera.Forward(), angle, back);
    // Normalising a zero vector would give NaN and spoil the rotation for good.
    if (glm::length(f) > 1e-5f) {
        const Quat look = glm::quatLookAtLH(glm::normalize(f), back);
        // Halves the remaining turn per update: 40 degrees become 20, then 10.
        all.SetRotation(glm::slerp(all.Rotation(), look, 0.5f));
    }
    // Tests the scissors' smoothed rotation, not the finger's direction. While the cut runs, each
    // update starts on the line, so with a limit of 30 degrees a finger 50 degrees off leaves the
    // scissors 25 off after the half turn, and the cut goes on.
    if (Aligned(frame->Right(), all.Forward(), m_OffsetAngle)) {
        M_startTimeline();
        // Puts the scissors exactly on the line, so small errors of the finger do not show.
        all.SetRotation(frame->Rotation() * Q);
        return;
    }
    M_stopTimeline();
}

void PlayProcessState_NewCut::M_startTimeline() {
    if (m_TimelinePlaying) return;
    TimeLineObjIndex* cam = M_camera();
    TimeLineObjIndex* avatar = M_avatar();
    // Leaves before the flag is set, so a later call can try again.
    if (!cam || !avatar) return;
    m_TimelinePlaying = true;
    cam->BindCamera();
    // SegmentReturnIE stops the camera's director between segments, so it has to be played again.
    // The avatar's is only held at speed 0 until EndIE.
    cam->cutPlayableDirector->Play();
    for (TimeLineObjIndex* t : {avatar, cam}) t->cutPlayableDirector->SetSpeed(m_settings.CutSpeed);
    if (NewScissorView* view = M_view()) view->PlayAnimation();
    cam->ShowEffect(true);
}

void PlayProcessState_NewCut::M_stopTimeline() {
    // M_steer calls this on every update without a cut; past this guard, the work is done once per
    // stop.
    if (!m_TimelinePlaying) return;
    m_TimelinePlaying = false;
    TimeLineObjIndex* cam = M_camera();
    TimeLineObjIndex* avatar = M_avatar();
    if (cam) {
        // The view holds where the cut stopped instead of jumping back to the segment's start.
        Node& real = m_objects.mainCamera->GetNode();
        Node& temp = M_tempCameraNode();
        temp.SetPosition(real.Position());
        temp.SetRotation(real.Rotation());
        m_objects.tempCamera->SetFieldOfView(m_objects.mainCamera->FieldOfView());
        // Comes after the copy, so the temporary camera already has the current view when the
        // timeline lets go.
        cam->UnbindCamera();
    }
    // Speed 0 keeps the timeline's time, so the cut can resume at the same spot.
    for (TimeLineObjIndex* t : {avatar, cam})
        if (t) t->cutPlayableDirector->SetSpeed(0);
    if (NewScissorView* view = M_view()) view->StopAnimation();
    if (cam) cam->ShowEffect(false);
}

void PlayProcessState_NewCut::M_showJoystick() {
    if (!m_panel) return;
    if (!m_CouldRotateScissor || !m_input.HandleStay.Value()) {
        m_panel->Hide();
        return;
    }
    // The knob is under the finger; the ring is centred where the joystick's offset started.
    const Vec2 finger(m_input.MousePosition.Value());
    const float width = float(ScreenLayout::ReferenceWidth);
    // With the finger at (400, 500) and an offset of (30, 40) the ring's centre is (370, 460).
    // Movement beyond the ring is not added to the offset, so the centre then follows the finger.
    m_panel->Show(finger - Vec2(m_TopOffset), finger, m_settings.m_JoystickMax * width,
                  m_settings.m_JoystickMin * width, m_TimelinePlaying);
}

// --- segments -----------------------------------------------------------------------------------

void PlayProcessState_NewCut::M_onSingleEnd() {
    if (m_IsSuccess) return;
    m_TimelineSingleEnd = true;
    // Ends the touch as if the finger had lifted, so the player has to touch again for the next
    // segment.
    m_input.HandleOut = true;
    m_touch.Clear();
    TimeLineObjIndex* avatar = M_avatar();
    bool lastDone = false;
    // 1. The next segment becomes the target.
    if (m_RefreshTargetInfo && avatar) {
        const double now = m_timeLineFacade.Time();
        const auto& segments = avatar->startInfo;
        // The number of segments already begun is the index of the next one, given that they are
        // in order of time. With starts at 0, 2 and 5, a time of 1.8 gives index 1, while 5.5
        // gives 3, which is past the end and means the last one is done.
        const auto n = static_cast<std::size_t>(std::count_if(
            segments.begin(), segments.end(), [now](const SinglePointInfo& s) { return s.Time <= now; }));
        if (n < segments.size()) {
            M_takeSegment(segments[n]);
            Node& real = m_objects.mainCamera->GetNode();
            Node& temp = M_tempCameraNode();
            temp.SetPosition(real.Position());
            temp.SetRotation(real.Rotation());
            m_objects.tempCamera->SetFieldOfView(m_objects.mainCamera->FieldOfView());
        } else {
            lastDone = true;
        }
    }
    m_touch += m_scheduler.Start(SegmentReturnIE(lastDone), m_life);
    m_effect.Create(EffectType::Words, 0);
    m_main += m_scheduler.After(0.3f, [this] { m_TimelineSingleEnd = false; });
}

Sequence PlayProcessState_NewCut::SegmentReturnIE(bool lastDone) {
    // 2. The cut stops where the segment ended...
    M_stopTimeline();
    if (lastDone) {
        // ...unless nothing is left to steer: the last segment's tail plays out by itself, so the
        // cut always reaches its end (a short garment's last segment can end below the 98 %
        // the end needs, and touching again would only replay it).
        m_lastSegmentDone = true;
        // Only the avatar's timeline runs on. m_TimelinePlaying is already false, so the
        // M_stopTimeline calls from M_steer return early and do not set this speed back to 0.
        if (TimeLineObjIndex* avatar = M_avatar()) avatar->cutPlayableDirector->SetSpeed(m_settings.CutSpeed);
    }
    // 3. Camera and scissors fly back to the resting view.
    m_TimelineSingleEnd = false;
    // Keeps M_steer from pulling the assembly back to the line during the flight, and hides the
    // joystick.
    m_CouldRotateScissor = false;
    if (TimeLineObjIndex* cam = M_camera()) cam->cutPlayableDirector->Stop();
    m_path.Clear();
    m_objects.brain->SetDefaultBlendTime(0);
    Node& temp = M_tempCameraNode();
    temp.SetActive(false);
    temp.SetActive(true);
    Node& rest = m_virtualCamera.GetCamera(CameraType::Game_FocusWomanDefault);
    m_path += m_scheduler.Start(m_arcs.MovePathOutIE(m_arcs.Arc(temp, rest.Position(), rest.Rotation(),
                                                                *m_objects.cameraPivot, true, m_settings.OutPathTime)),
                                m_life);
    if (NewScissorView* view = M_view()) {
        Node& all = *view->mAll;
        Node& tools = *m_objects.toolsParent;
        m_tweens.Kill(&all);
        m_tweens.Kill(view->mModel);
        // The rest position is relative to the tools' parent and is turned into a world position
        // for the move.
        m_tweens.Move(all, tools.TransformPoint(m_settings.All_StartPos), m_settings.ResetTime);
        m_tweens.LocalRotate(all, m_settings.All_StartRot, m_settings.ResetTime);
        m_tweens.LocalRotate(*view->mModel, m_settings.Model_StartRot, m_settings.ResetTime);
        if (view->mOnlyModel) view->mOnlyModel->SetLocalRotation(Quat(1, 0, 0, 0));
    }
    // 4. Once back, the next touch starts the next segment.
    co_await m_scheduler.Wait(m_settings.OutPathTime);
    // After the last segment the state stays busy, so touches start nothing more while the tail
    // plays.
    m_IsIdleState = !m_lastSegmentDone;
}

// --- progress and end ---------------------------------------------------------------------------

void PlayProcessState_NewCut::M_check() {
    if (!m_watching) return;
    const double all = m_timeLineFacade.AllTime();
    // A timeline without length counts as 0 percent, which avoids a division by zero.
    const double percent = all > 0 ? m_timeLineFacade.Time() / all * 100.0 : 0.0;
    const int process = m_dataInGame.Process().Value();
    // Progress climbs by at most one per check: at 40 percent a shown 10 becomes 11, not 40.
    if (percent > process) m_dataInGame.Process() = process + 1;
    if (percent > CompletePercent && !m_IsSuccess) {
        m_watching = false;
        m_touch.Clear();
        m_effect.Create(EffectType::Words, 0);
        // Kept in m_main, because m_touch is cleared by touches and segment ends and would take
        // the ending with it.
        m_main += m_scheduler.Start(EndIE(), m_life);
        m_dataInGame.Process() = 100;
        m_watch.Dispose();
    }
}

Sequence PlayProcessState_NewCut::EndIE() {
    // Set first, so that Update, new touches and segment ends do nothing from here on.
    m_IsSuccess = true;
    M_stopTimeline();
    TimeLineObjIndex* avatar = M_avatar();
    TimeLineObjIndex* cam = M_camera();
    m_cutTimeLine.TimeLineDestroy();
    if (cam) cam->UnbindCamera();
    for (TimeLineObjIndex* t : {avatar, cam})
        if (t) t->cutPlayableDirector->Stop();
    co_await m_scheduler.NextFrame();
    // Looked up again after the frame's wait, since the earlier pointers may no longer be valid.
    for (TimeLineObjIndex* t : {M_avatar(), M_camera()})
        if (t) t->GetNode().GetScene().Destroy(t->GetNode());
    Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 1.0f});
    co_await m_scheduler.NextFrame();
    M_closePanel();
    // The last act: completing may dispose and destroy this state before the call returns.
    m_dataInGame.StepComplete() = true;
}

void PlayProcessState_NewCut::M_closePanel() {
    if (!m_panel) return;
    // Cleared before closing, so a second call, from Dispose after EndIE, returns at once.
    m_panel = nullptr;
    if (m_panels.IsOpen<UIJoystickPanel>()) m_panels.Close<UIJoystickPanel>();
}

// Also covers a step that is left early: the timer, subscriptions and sequences end first, so none
// of them acts while the panel and the tools go.
void PlayProcessState_NewCut::Dispose() {
    m_watching = false;
    m_watch.Dispose();
    m_main.Clear();
    m_path.Clear();
    m_touch.Clear();
    M_closePanel();
    // The player's scissors leave with the tools, as every step's tools do.
    m_tweens.LocalMoveX(*m_objects.toolsParent, 1.0f, 0.2f);
    Bus().Publish(Event_PromptState{false, PromptType});
}
} // namespace atelier
