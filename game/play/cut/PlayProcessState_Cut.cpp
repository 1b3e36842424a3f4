/*
 * Turns finger state and timeline events into playback speed for the cut. Update derives
 * _playSpeed from _baseSpeed and the held finger, and the subscription made in Start passes it to
 * both timelines. A lift stores in the _temp fields and _handleOutTime where the cut must resume,
 * and EnterIE reads them on the next touch, so Start has to fill them from segment 0 first.
 * Progress or the timeline's end event leads to EndIE, whose _success flag then shuts out further
 * touches.
 */
#include "game/play/cut/PlayProcessState_Cut.hpp"

#include "engine/anim/TimelinePlayer.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Node.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_PromptState.hpp"
#include "game/types/events/Event_TimeLineEnd.hpp"
#include "game/types/events/Event_TimeLineSingleEnd.hpp"
#include "game/types/events/Event_TimelineSpeedChange.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace atelier {
// The lambda reads _tempCameraFov when it is called, so m_arcs sees the segment chosen last and
// not the value at construction.
PlayProcessState_Cut::PlayProcessState_Cut(StepContext& context, const Settings& settings, TimeLineFacade& timeLineFacade,
                                           CutTimeLineCreate& levelCreate, CutStageObjects& objects)
    : StepState(context), m_scheduler(context.scheduler), m_tweens(context.tweens), m_settings(settings),
      m_timeLineFacade(timeLineFacade), m_levelFacade(context.levelFacade), m_input(context.input),
      m_virtualCamera(context.virtualCamera), m_modelFacade(context.modelFacade), m_levelCreate(levelCreate),
      m_dataInGame(context.dataInGame), m_effect(context.effect), m_objects(objects),
      m_arcs(context.bus, context.scheduler, context.tweens, settings.OutCurveMove, settings.OutCurveRotate, objects,
             [this] { return _tempCameraFov; }) {}

// The timer, the sequences and the subscriptions call back into this object, so they are cancelled
// here before its fields go away.
PlayProcessState_Cut::~PlayProcessState_Cut() {
    m_watch.Dispose();
    m_touch.Clear();
    m_path.Clear();
    Main().Clear();
    m_arcs.KillFov();
}

// With the bar at 10 and the cut at 40 percent the result is 11, so at one check every 0.05 s
// catching up takes 30 checks, or 1.5 s. At 10.2 percent the bar goes from 10 to 11 and then
// holds, since 10.2 is not above 11. It never steps back.
int PlayProcessState_Cut::NextProcess(int process, double percent) { return percent > process ? process + 1 : process; }

// Looked up afresh on each use and not kept, because EndIE destroys the timelines; callers must
// handle null.
TimeLineObjIndex* PlayProcessState_Cut::M_avatar() const {
    return m_timeLineFacade.TimeLineObjIndexChoose(TimeLineType::Avatar);
}
TimeLineObjIndex* PlayProcessState_Cut::M_camera() const {
    return m_timeLineFacade.TimeLineObjIndexChoose(TimeLineType::Camera);
}
Node& PlayProcessState_Cut::M_tempCameraNode() const { return m_objects.tempCamera->GetNode(); }

void PlayProcessState_Cut::Start() {
    Enter(PlayProcessStates::Cut, std::string(Title));
    TimeLineObjIndex* avatar = M_avatar();
    if (!avatar || avatar->startInfo.empty())
        throw std::logic_error("cut: the avatar timeline has no segments (segment 0 starts the step)");

    // Progress watch: the bar follows the timeline, one percent per check at most.
    m_dataInGame.Process() = 0;
    m_watching = true;
    m_watch = m_scheduler.Every(WatchInterval, [this] { M_check(); });

    // The first touch has no earlier lift to tell it where to go, so segment 0 supplies its
    // target.
    M_takeSegment(avatar->startInfo.front());
    Node& cam = M_tempCameraNode();
    cam.SetLocalPosition(Vec3(0, 1.2f, -2.0f));
    cam.SetLocalEulerDegrees(Vec3(6, 0, 0));
    m_input.Reset();

    Main() += _playSpeed.Subscribe([this](const float& v) { M_onPlaySpeed(v); });
    On<Event_TimelineSpeedChange>([this](const Event_TimelineSpeedChange& e) { M_onSpeedMarker(e.speed); });
    On<Event_TimeLineSingleEnd>([this](const Event_TimeLineSingleEnd&) { M_onSingleEnd(); });
    On<Event_TimeLineEnd>([this](const Event_TimeLineEnd&) {
        if (!_success) M_startEnd();
    });
    Main() += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onHandleEnter();
    });
    Main() += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onHandleOut();
    });
    Bus().Publish(Event_PromptState{true, 1});
}

void PlayProcessState_Cut::Update() {
    if (forcePlayTimeLine) return;
    // With base 0 the cut moves only under a finger (1 held, 0 released). With base 1 it moves
    // either way (2 or 1), and M_onPlaySpeed caps the 2 at 1, so holding does not speed it up.
    _playSpeed = m_input.HandleStay.Value() ? _baseSpeed + 1.0f : _baseSpeed;
}

void PlayProcessState_Cut::M_setTimelineSpeeds(float speed) {
    for (TimeLineObjIndex* t : {M_avatar(), M_camera()})
        if (t) t->cutPlayableDirector->SetSpeed(speed);
}

// _startCut stays false until the first EnterIE has started the camera timeline, so holding the
// finger during that first fly-in does not advance the cut.
void PlayProcessState_Cut::M_onPlaySpeed(float speed) {
    if (forcePlayTimeLine) return;
    TimeLineObjIndex* cam = M_camera();
    if (cam && cam->cutPlayableDirector->IsValid() && _startCut)
        M_setTimelineSpeeds(std::min(speed, 1.0f) * m_settings.CutSpeed);
}

// The marker changes only the base; the new speed reaches the timelines through the next Update.
// The 0.1 margins stand in for exact float comparison with 0 and 1.
void PlayProcessState_Cut::M_onSpeedMarker(float speed) {
    _baseSpeed = speed;
    if (std::abs(speed) < 0.1f && !m_input.HandleStay.Value())
        if (TimeLineObjIndex* cam = M_camera()) cam->ShowEffect(false);
    // A stretch that plays by itself begins: the cut so far earns a word of praise.
    if (std::abs(_baseSpeed - 1.0f) < 0.1f) M_words();
}

// Matters only after a lift that M_liftSequence chose to finish by itself. Clearing the flag hands
// speed control back to Update, and only the avatar timeline needs halting because that lift
// normally stopped the camera's.
void PlayProcessState_Cut::M_onSingleEnd() {
    if (!forcePlayTimeLine) return;
    forcePlayTimeLine = false;
    if (TimeLineObjIndex* avatar = M_avatar()) avatar->cutPlayableDirector->SetSpeed(0);
}

void PlayProcessState_Cut::M_words() { m_effect.Create(EffectType::Words, 0); }

void PlayProcessState_Cut::M_onHandleEnter() {
    // Once the cut is done the timelines are gone; touches have nothing left to move.
    if (_success) return;
    // While a segment finishes by itself no enter sequence starts, since it would seek the
    // timeline in mid-finish; the touch changes only the effect and the prompt.
    if (!forcePlayTimeLine) {
        m_touch.Clear();
        m_touch += Run(EnterIE());
    }
    if (TimeLineObjIndex* cam = M_camera()) cam->ShowEffect(true);
    Bus().Publish(Event_PromptState{false, 1});
}

void PlayProcessState_Cut::M_onHandleOut() {
    if (_success) return;
    if (!forcePlayTimeLine) {
        // An enter sequence still waiting would later seek the timeline and bind its camera,
        // undoing the lift, so it is cancelled first.
        m_touch.Clear();
        M_liftSequence();
    }
    if (TimeLineObjIndex* cam = M_camera()) cam->ShowEffect(false);
    Bus().Publish(Event_PromptState{true, 1});
}

// Camera and scissors targets and the resume time must come from the same segment, or EnterIE
// would fly to one place and play from another.
void PlayProcessState_Cut::M_takeSegment(const SinglePointInfo& segment) {
    _tempCameraPos = segment.CameraPos;
    _tempCameraRot = segment.CameraRot;
    _tempCameraFov = segment.CameraFov;
    _tempScissorsPos = segment.ScissorsPos;
    _tempScissorsRot = segment.ScissorsRot;
    _handleOutTime = segment.Time;
}

// The temporary camera takes over the current view, field of view included, so the arc that
// follows starts from what is on screen.
void PlayProcessState_Cut::M_putTempCameraAtMainCamera() {
    Node& real = m_objects.mainCamera->GetNode();
    Node& temp = M_tempCameraNode();
    temp.SetPosition(real.Position());
    temp.SetRotation(real.Rotation());
    m_objects.tempCamera->SetFieldOfView(m_objects.mainCamera->FieldOfView());
}

void PlayProcessState_Cut::M_liftSequence() {
    TimeLineObjIndex* avatar = M_avatar();
    TimeLineObjIndex* cam = M_camera();
    if (!avatar || !cam) return;
    const auto& segments = avatar->startInfo;
    const int count = static_cast<int>(segments.size());
    const double now = m_timeLineFacade.Time();

    // 1. Which segment the cut is in (one further once a segment was left behind).
    const bool k = needAddOneIndex;
    // With segments starting at 0, 2 and 5 and the time at 3, n is 2: segments[n - 1] is the
    // current one and segments[n] the next.
    int n = static_cast<int>(std::count_if(segments.begin(), segments.end(),
                                           [now](const SinglePointInfo& s) { return s.Time <= now; }));
    n += k ? 1 : 0;
    _playSpeed = 0.0f;

    // 2. A lift just short of a held segment's end finishes the segment without the finger.
    bool autoFinish = false;
    if (_baseSpeed == 0 && n >= 1 && n <= count) {
        // If IgnoreTime were 0.3 and the segment ended at 4.0, a lift at 3.8 would leave 0.2 and
        // finish it, while a lift at 3.5 would stop there.
        const double left = segments[static_cast<std::size_t>(n - 1)].EndTime - now;
        if (left > 0 && left < m_settings.IgnoreTime) {
            _baseSpeed = 1;
            forcePlayTimeLine = true;
            // Set directly, because M_onPlaySpeed ignores changes while forcePlayTimeLine is set.
            avatar->cutPlayableDirector->SetSpeed(m_settings.CutSpeed);
            autoFinish = true;
        }
    }

    // 3. Where the next touch will take the cut.
    if (!m_arcs.PathMoving()) {
        // Reached only when no arc is running; a lift in mid-flight keeps the targets already
        // stored, as the camera is then between two places.
        if (_baseSpeed != 0 || autoFinish) {
            needAddOneIndex = true;
            // Returns before step 4, so the camera timeline stays bound and is not stopped while
            // the cut runs out.
            if (autoFinish && n == count) return; // the last segment finishes the cut by itself
            // The clamp keeps the index valid when the cut is already in the last segment.
            M_takeSegment(segments[static_cast<std::size_t>(std::min(n, count - 1))]);
            M_putTempCameraAtMainCamera();
        } else {
            // Stopped inside a held stretch: the next touch resumes right here.
            needAddOneIndex = false;
            Node& real = m_objects.mainCamera->GetNode();
            _tempCameraPos = real.Position();
            // Kept in degrees, as EnterIE converts the stored angles back with glm::radians.
            _tempCameraRot = glm::degrees(glm::eulerAngles(real.Rotation()));
            _tempCameraFov = m_objects.mainCamera->FieldOfView();
            M_putTempCameraAtMainCamera();
            if (Node* model = cam->ScissorsModel()) {
                _tempScissorsPos = model->Position();
                _tempScissorsRot = glm::degrees(glm::eulerAngles(model->Rotation()));
                // The loose pair moves onto the timeline's pair, so its arc back starts where the
                // blades stopped.
                if (Node* loose = cam->ScissorsMoved) {
                    loose->SetPosition(_tempScissorsPos);
                    loose->SetRotation(model->Rotation());
                }
            }
            _handleOutTime = now;
        }
    }

    // 4. Back to the resting view.
    cam->UnbindCamera();
    cam->cutPlayableDirector->Stop();
    // No blend: the temporary camera should take over at once, and its arc supplies the movement.
    // EnterIE sets the blend time again.
    m_objects.brain->SetDefaultBlendTime(0);
    Node& temp = M_tempCameraNode();
    temp.SetActive(false);
    temp.SetActive(true);
    m_path.Clear();
    Node& rest = m_virtualCamera.GetCamera(CameraType::Game_FocusWomanDefault);
    m_path += Run(
        m_arcs.MovePathOutIE(m_arcs.Arc(temp, rest.Position(), rest.Rotation(), *m_objects.cameraPivot, true, m_settings.OutPathTime)));
    Node* loose = cam->ScissorsMoved;
    if (!loose) return;
    Node& tools = *m_objects.toolsParent;
    const Quat restRotation(glm::radians(m_settings.StartRot_Scissors));
    // The loose pair flies back unless the base speed is 1 with no segment left behind before this
    // lift. In that case step 3 did not move it onto the timeline's scissors, so it is put
    // straight at rest.
    if (k || std::abs(_baseSpeed - 1.0f) >= 0.1f) {
        m_path += Run(m_arcs.MovePathOutIE(m_arcs.Arc(*loose, tools.TransformPoint(m_settings.StartPos_Scissors),
                                                      tools.Rotation() * restRotation, tools, false,
                                                      m_settings.OutPathTime)));
    } else {
        loose->SetParent(&tools, false);
        loose->SetLocalPosition(m_settings.StartPos_Scissors);
        loose->SetLocalRotation(restRotation);
        loose->SetActive(true);
    }
}

void PlayProcessState_Cut::M_check() {
    if (!m_watching) return;
    const double all = m_timeLineFacade.AllTime();
    // A total of zero, as when there is no timeline to measure, counts as no progress and avoids a
    // division by zero.
    const double percent = all > 0 ? m_timeLineFacade.Time() / all * 100.0 : 0.0;
    m_dataInGame.Process() = NextProcess(m_dataInGame.Process().Value(), percent);
    if (percent > CompletePercent && !_success) {
        m_watching = false;
        m_touch.Clear();
        M_words();
        M_startEnd();
        // The bar climbs one percent per check and may lag well behind here, so it is filled
        // outright.
        m_dataInGame.Process() = 100;
        m_watch.Dispose();
    }
}

// Both M_check and the timeline's end event can arrive here; EndIE sets _success first, so the
// customer is not rebuilt twice.
void PlayProcessState_Cut::M_startEnd() {
    if (_success) return;
    Main() += Run(EndIE());
}

// The watch stops first so that no check can start the end sequence while the step is being taken
// down.
void PlayProcessState_Cut::Dispose() {
    m_watching = false;
    m_watch.Dispose();
    StepState::Dispose();
    m_path.Clear();
    m_touch.Clear();
    m_tweens.LocalMoveX(*m_objects.toolsParent, 1.0f, 0.2f);
    Bus().Publish(Event_PromptState{false, 1});
}
} // namespace atelier
