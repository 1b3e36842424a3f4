/*
 * Runs the painting step while the player holds the can or turns the customer. A press casts a ray
 * and stores what was caught in _clickObj; Update then moves that object every frame, and the
 * release lets go of it and sends the can back to its rest. Two flags carry the spraying and
 * painting state to the view through subscriptions made in Start. Beside this, a timed check
 * compares the painted share with the progress bar and raises it. Dispose has to send its last
 * changes before it clears those subscriptions.
 */
#include "game/play/paint/PlayProcessState_Paint.hpp"

#include "engine/paint/ChangeCounter.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/paint/PaintCreate.hpp"
#include "game/play/paint/PaintJudge.hpp"
#include "game/play/paint/PaintView.hpp"
#include "game/types/CameraType.hpp"
#include "game/types/ModelAnimatorStates.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_ChooseGroupClickState.hpp"
#include "game/types/events/Event_ChooseGroupState.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"

#include <stdexcept>

namespace atelier {
namespace {
constexpr Vec2 kScreen(PaintCreate::ScreenWidth, PaintCreate::ScreenHeight);
constexpr Vec3 kHintEnd(0, 1, 0);

// Repeats the check until it returns true. The function is taken by value, so the coroutine keeps
// its own copy after the caller's lambda is gone; the scheduler is only referenced and must
// outlive the sequence.
Sequence JudgeIE(SequenceScheduler& s, std::function<bool()> check) {
    co_await s.Wait(PlayProcessState_Paint::JudgeDelay);
    while (!check()) co_await s.Wait(PlayProcessState_Paint::JudgeInterval);
}
} // namespace

PlayProcessState_Paint::PlayProcessState_Paint(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                               const Time& time, const Settings& settings,
                                               const Module_LayerIndex& layers, PhysicsWorld& physics,
                                               StageRigObjects& stage, LevelFacade& levelFacade,
                                               PlayerInputState& input, ModelFacade& modelFacade, PaintFacade& facade,
                                               Module_DataInGame& dataInGame, Module_Effect& effect)
    : PlayProcessState(bus), m_scheduler(scheduler), m_tweens(tweens), m_time(time), m_settings(settings),
      m_layers(layers), m_physics(physics), m_stage(stage), m_levelFacade(levelFacade), m_input(input),
      m_modelFacade(modelFacade), m_facade(facade), m_dataInGame(dataInGame), m_effect(effect) {}

PlayProcessState_Paint::~PlayProcessState_Paint() {
    m_judge.Dispose();
    m_main.Clear();
}

int PlayProcessState_Paint::NextProcess(int process, double painted) { return PaintJudgeNext(process, painted); }

// The counters give the share that is still unpainted, so it is turned round: a combined ratio of
// 0.25 means 75 percent painted.
double PlayProcessState_Paint::PaintedPercent() const {
    return (1.0 - static_cast<double>(PaintCounter::CombinedRatio(m_facade.ChangeCounters))) * 100.0;
}

// The life token is checked before the held node counts as the can, since _clickObj is a raw
// pointer that would stay set after the node's destruction.
bool PlayProcessState_Paint::IsCanHeld() const {
    return _clickObj && !_clickLife.expired() && m_facade.View && _clickObj == m_facade.View->paintModelObj;
}

bool PlayProcessState_Paint::IsCustomerHeld() const {
    return _clickObj && !_clickLife.expired() && _clickObj == _customer;
}

void PlayProcessState_Paint::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Paint);
    _resolutionCenterPos = kScreen * 0.5f;
    m_dataInGame.StepComplete() = false;
    SetTitle(std::string(Title));
    m_dataInGame.Process() = 0;
    // Must be true before the judge starts: its check returns !m_judging, so a false value would
    // end the loop at the first check.
    m_judging = true;
    m_judge = m_scheduler.Start(JudgeIE(m_scheduler, [this] {
                                    M_judge();
                                    return !m_judging;
                                }),
                                m_life);
    M_showTutorials(m_settings.StartPaintPos, kHintEnd);
    if (ModelView* view = m_modelFacade.GetView(0)) {
        _customer = view->M_SelfTransform ? view->M_SelfTransform : &view->GetNode();
        _customerLife = _customer->LifeToken();
    }
    Bus().Publish(Event_ChooseGroupState{true});
    Bus().Publish(Event_ModelAnimatorChange{ModelAnimatorStates::Pose, 0});

    m_main += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onHandleEnter();
    });
    m_main += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onHandleOut();
    });
    // Update and the release handler only set the flags; these two subscriptions pass them on to
    // the view, if there is one.
    m_main += _activeParticleShow.Subscribe([this](const bool& on) {
        if (m_facade.View) m_facade.View->SetSpraying(on);
    });
    m_main += _activeParticleLogic.Subscribe([this](const bool& on) {
        if (m_facade.View) m_facade.View->SetPainting(on);
    });
    // The shake calls for attention while the can rests, and answers every colour choice.
    m_main += m_scheduler.Start(ShakeLoopIE(), m_life);
    m_main += Bus().Subscribe<Event_ChooseButtonClick>([this](const Event_ChooseButtonClick&) {
        if (m_facade.View) m_facade.View->Shake();
    });
}

Sequence PlayProcessState_Paint::ShakeLoopIE() {
    co_await m_scheduler.Wait(FirstShake);
    while (true) {
        if (m_facade.View && !IsCanHeld()) m_facade.View->Shake();
        co_await m_scheduler.Wait(ShakeInterval);
    }
}

void PlayProcessState_Paint::M_judge() {
    if (!m_judging) return;
    const double painted = PaintedPercent();
    const int process = m_dataInGame.Process().Value();
    // Written as a negation so that a NaN share also leaves here. The tutorials therefore stay
    // open until some paint counts.
    if (!(painted > process)) return;
    M_closeTutorials();
    // The bar climbs by steps and may pass the share slightly: at 73.4 percent painted it goes 0,
    // 2, 4 and so on to 74, then waits until more than 74 percent is painted.
    const int next = NextProcess(process, painted);
    m_dataInGame.Process() = next;
    if (next >= 100) m_judging = false;
}

Vec2 PlayProcessState_Paint::M_touch() const {
    const Vec3 p = m_input.MousePosition.Value();
    return {p.x, p.y};
}

// The depth is measured along the camera's forward axis, not along the ray. With a ray 60 degrees
// off that axis, along is 0.5, so a depth of 2 means going 4 along the ray. For a ray almost
// square to the axis the division would blow up, so the point straight ahead is used instead.
Vec3 PlayProcessState_Paint::M_worldUnderTouch(float depth) const {
    const Camera& cam = m_stage.mainCamera;
    const Vec2 t = M_touch();
    const ScreenRay ray = cam.ScreenPointToRay(Vec2(t.x, kScreen.y - t.y), kScreen);
    const Vec3 forward = cam.GetNode().Forward();
    const float along = glm::dot(ray.direction, forward);
    const Vec3 camPos = cam.GetNode().Position();
    // The point at that depth in front of the camera, on the ray through the finger.
    return along > 1e-4f ? camPos + ray.direction * (depth / along) : camPos + forward * depth;
}

void PlayProcessState_Paint::M_onHandleEnter() {
    const Camera& cam = m_stage.mainCamera;
    const Vec2 t = M_touch();
    const ScreenRay ray = cam.ScreenPointToRay(Vec2(t.x, kScreen.y - t.y), kScreen);
    const auto hit = m_physics.Raycast(Ray{ray.origin, ray.direction}, RayLength,
                                       LayerBit(m_layers.Model) | LayerBit(m_layers.HandleObj));
    if (!hit || !hit->node) return;
    _lastPos = t;
    Node* can = m_facade.View ? m_facade.View->paintModelObj : nullptr;
    // The can is tested before the customer, and a hit on a child node counts as a hit on its
    // owner. A press that catches neither leaves _clickObj unchanged.
    if (can && (hit->node == can || hit->node->IsDescendantOf(*can))) {
        _clickObj = can;
        _clickLife = can->LifeToken();
        m_tweens.Kill(can); // a fly-back still running would fight the finger
        m_tweens.Kill(m_facade.View->onlyModel);
        // Sets the whole rotation, which also removes a tilt left by the tween just stopped.
        // M_onHandleOut turns the model back to zero.
        m_facade.View->onlyModel->SetLocalEulerDegrees(Vec3(0, 90, 0));
        Bus().Publish(Event_ChooseGroupClickState{false});
        Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanHold, CameraBlend});
    } else if (_customer && !_customerLife.expired() && (hit->node == _customer || hit->node->IsDescendantOf(*_customer))) {
        _clickObj = _customer;
        _clickLife = _customerLife;
    }
}

void PlayProcessState_Paint::M_turnCustomer(float degrees) {
    if (!_customer || _customerLife.expired() || degrees == 0.0f) return;
    _customer->SetLocalRotation(_customer->LocalRotation() * glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)));
}

void PlayProcessState_Paint::Update() {
    const float dt = m_time.DeltaTime();
    if (IsCanHeld()) {
        _activeParticleShow = true;
        _activeParticleLogic = true;
        PaintView& view = *m_facade.View;
        Node& can = *view.paintModelObj;
        const Vec3 target = M_worldUnderTouch(m_settings.CameraDistance_PaintShowObj);
        // Covers a fixed part of the remaining way each frame, so the can trails the finger
        // softly: with a factor of 0.25, a gap of 0.4 shrinks to 0.3.
        can.SetPosition(glm::mix(can.Position(), target, m_settings.PaintFollowLerp));
        view.paintSphereLogicObj->SetLocalPosition(m_settings.LogicPaintDistanceOffset);
        // The distance from the screen's centre sets the turning speed, so she keeps turning while
        // the finger rests off centre. A touch at x 540 gives 540 - 360 = 180, which is also half
        // of the can's full yaw below.
        const float dx = M_touch().x - _resolutionCenterPos.x;
        M_turnCustomer(dx * m_settings.RotateSpeedParam_ChoosePaint * dt);
        // Resetting the rotation each frame keeps the blend below from adding up: the can stays
        // the same fraction of the way from this pose to the yaw.
        can.SetLocalEulerDegrees(m_settings.StartRotate_PaintModel);
        const Quat yaw = glm::angleAxis(glm::radians(dx / _resolutionCenterPos.x * m_settings.RotateParam_PaintAll), Vec3(0, 1, 0));
        can.SetRotation(glm::slerp(can.Rotation(), yaw, m_settings.PaintFollowLerp));
    } else if (IsCustomerHeld()) {
        const Vec2 t = M_touch();
        // Here only the movement since the last frame counts, so a resting finger leaves her
        // still; _lastPos must be renewed after each use.
        M_turnCustomer((t.x - _lastPos.x) * m_settings.RotateSpeedParam_ChooseModel * dt);
        _lastPos = t;
    }
}

void PlayProcessState_Paint::M_onHandleOut() {
    if (IsCanHeld()) {
        _activeParticleShow = false;
        _activeParticleLogic = false;
        PaintView& view = *m_facade.View;
        Node& can = *view.paintModelObj;
        const float t = m_settings.ResetPaintTransformTime;
        // Back to its rest beside her: the rest position is the tools' parent's, where it was laid out.
        const Vec3 rest = can.Parent() ? can.Parent()->TransformPoint(m_settings.StartPaintPos) : m_settings.StartPaintPos;
        // Stops earlier tweens first, so that they do not pull the can and its model against the
        // ones started here.
        m_tweens.Kill(&can);
        m_tweens.Kill(view.onlyModel);
        m_tweens.Move(can, rest, t);
        m_tweens.LocalRotate(can, m_settings.StartPaintRotate, t);
        m_tweens.LocalRotate(*view.onlyModel, Vec3(0), t);
        Bus().Publish(Event_ChooseGroupClickState{true});
        Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, CameraBlend});
        // The first release of the can completes the step, however much is painted; the bar is not
        // asked.
        m_dataInGame.StepComplete() = true;
    }
    _clickObj = nullptr;
    _clickLife.reset();
}

void PlayProcessState_Paint::Dispose() {
    // Raised while the subscriptions are still alive, so that a can in the player's hand can go
    // through M_onHandleOut like any other release.
    m_input.HandleOut = true;
    if (_customer && !_customerLife.expired()) m_tweens.LocalRotate(*_customer, Vec3(0, 180, 0), 0.2f);
    Bus().Publish(Event_ChooseGroupState{false});
    // Both flags go down before m_main.Clear(); afterwards nothing would pass them to the view,
    // and mist and painter could stay on.
    _activeParticleShow = false;
    _activeParticleLogic = false;
    m_main.Clear();
    m_judge.Dispose();
    m_judging = false;
    m_effect.Create(EffectType::Words, 0);
    // Moves the tool's parent rather than the tool, so whatever else hangs under that parent
    // slides along with it.
    if (m_facade.PaintObj && m_facade.PaintObj->Parent()) m_tweens.LocalMoveX(*m_facade.PaintObj->Parent(), 1.0f, 0.2f);
    M_closeTutorials();
}
} // namespace atelier
