/*
 * Runs the roller step from press to release. A press casts a ray and stores the roller or the
 * customer in _clickObj; Update then moves or turns what is held each frame, and a release sends
 * the roller home. Update only sets _activeBrushFunc and _showAudio; subscriptions made in Start
 * turn them into printing, sound and vibration. Beside this, a timed judge reads the change
 * counters and raises the progress. Dispose ends the subscriptions that Start made.
 */
#include "game/play/brush/PlayProcessState_Brush.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/paint/ChangeCounter.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/brush/BrushView.hpp"
#include "game/play/paint/PaintCreate.hpp"
#include "game/play/paint/PaintJudge.hpp"
#include "game/types/CameraType.hpp"
#include "game/types/ModelAnimatorStates.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_ChooseGroupClickState.hpp"
#include "game/types/events/Event_ChooseGroupState.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

namespace atelier {
namespace {
constexpr Vec2 kScreen(PaintCreate::ScreenWidth, PaintCreate::ScreenHeight);
constexpr Vec3 kHintEnd(0, 1, 0);

// A free coroutine that takes check by value, so its frame keeps the callable alive between waits.
// It ends once check returns true.
Sequence JudgeIE(SequenceScheduler& s, std::function<bool()> check) {
    co_await s.Wait(PlayProcessState_Brush::JudgeDelay);
    while (!check()) co_await s.Wait(PlayProcessState_Brush::JudgeInterval);
}
} // namespace

PlayProcessState_Brush::PlayProcessState_Brush(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                               const Time& time, AudioPlayer& audio, const Settings& settings,
                                               const Module_LayerIndex& layers, PhysicsWorld& physics,
                                               StageRigObjects& stage, LevelFacade& levelFacade,
                                               PlayerInputState& input, ModelFacade& modelFacade, BrushFacade& facade,
                                               Module_DataInGame& dataInGame, Module_Effect& effect)
    : PlayProcessState(bus), m_scheduler(scheduler), m_tweens(tweens), m_time(time), m_audio(audio),
      m_settings(settings), m_layers(layers), m_physics(physics), m_stage(stage), m_levelFacade(levelFacade),
      m_input(input), m_modelFacade(modelFacade), m_facade(facade), m_dataInGame(dataInGame), m_effect(effect) {}

PlayProcessState_Brush::~PlayProcessState_Brush() {
    m_judge.Dispose();
    m_main.Clear();
    m_vibration.Dispose();
    if (m_sound) m_sound->Stop();
}

double PlayProcessState_Brush::PrintedPercent() const {
    // The combined ratio is taken as the share still unprinted: 0.7 gives 30 percent.
    return (1.0 - static_cast<double>(PaintCounter::CombinedRatio(m_facade.ChangeCounters))) * 100.0;
}

// Update and M_onHandleOut use View without a null test once this returns true. The life token
// covers a roller destroyed while held.
bool PlayProcessState_Brush::IsBrushHeld() const {
    return _clickObj && !_clickLife.expired() && m_facade.View && _clickObj == m_facade.View->brushAllObj;
}
bool PlayProcessState_Brush::IsCustomerHeld() const {
    return _clickObj && !_clickLife.expired() && _clickObj == _customer;
}

void PlayProcessState_Brush::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Brush);
    _resolutionCenterPos = kScreen * 0.5f;
    m_dataInGame.StepComplete() = false;
    SetTitle(std::string(Title));
    m_dataInGame.Process() = 0;
    m_judging = true;
    // M_judge clears m_judging at 100, and the returned flag then ends the sequence.
    m_judge = m_scheduler.Start(JudgeIE(m_scheduler, [this] {
                                    M_judge();
                                    return !m_judging;
                                }),
                                m_life);
    M_showTutorials(m_settings.StartBrushPos, kHintEnd);
    // Without a view _customer stays null; pressing the model then holds nothing and
    // M_turnCustomer returns at once.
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
    m_main += _activeBrushFunc.Subscribe([this](const bool& on) {
        if (m_facade.View) m_facade.View->SetPrinting(on);
    });
    m_main += m_scheduler.Start(ShakeLoopIE(), m_life);
    m_main += Bus().Subscribe<Event_ChooseButtonClick>([this](const Event_ChooseButtonClick&) {
        if (m_facade.View) m_facade.View->Shake();
    });
    m_main += _showAudio.Subscribe([this](const bool& on) { M_sound(on); });
}

Sequence PlayProcessState_Brush::ShakeLoopIE() {
    co_await m_scheduler.Wait(FirstShake);
    while (true) {
        // The idle roller wobbles at about 1, 4 and 7 seconds and so on. A held one is skipped, so
        // the wobble does not mix with the drag.
        if (m_facade.View && !IsBrushHeld()) m_facade.View->Shake();
        co_await m_scheduler.Wait(ShakeInterval);
    }
}

void PlayProcessState_Brush::M_judge() {
    if (!m_judging) return;
    const double printed = PrintedPercent();
    const int process = m_dataInGame.Process().Value();
    // Progress only moves up: at process 30, a reading of 29.9 is dropped. The negated test also
    // drops a NaN.
    if (!(printed > process)) return;
    M_closeTutorials();
    const int next = PaintJudgeNext(process, printed);
    m_dataInGame.Process() = next;
    if (next >= 100) m_judging = false;
}

void PlayProcessState_Brush::M_sound(bool on) {
    if (on) {
        // Stops the former loop before its handle is overwritten, or two could play at once.
        if (m_sound) m_sound->Stop();
        m_sound = m_audio.PlaySound(BrushSound, true);
        Bus().Publish(Event_PlayVibration{HapticTypes::LightImpact});
        m_vibration = m_scheduler.Every(m_settings.m_VibrationInterval,
                                        [this] { Bus().Publish(Event_PlayVibration{HapticTypes::LightImpact}); });
    } else {
        if (m_sound) m_sound->Stop();
        m_sound.reset();
        m_vibration.Dispose();
    }
}

Vec2 PlayProcessState_Brush::M_touch() const {
    const Vec3 p = m_input.MousePosition.Value();
    return {p.x, p.y};
}

ScreenRay PlayProcessState_Brush::M_touchRay() const {
    const Vec2 t = M_touch();
    // Input and camera count y from opposite edges: at a height of 1280, a touch at y 300 goes in
    // as 980.
    return m_stage.mainCamera.ScreenPointToRay(Vec2(t.x, kScreen.y - t.y), kScreen);
}

void PlayProcessState_Brush::M_onHandleEnter() {
    const ScreenRay ray = M_touchRay();
    const auto hit = m_physics.Raycast(Ray{ray.origin, ray.direction}, RayLength,
                                       LayerBit(m_layers.Model) | LayerBit(m_layers.HandleObj));
    if (!hit || !hit->node) return;
    // Gives the first Update of a customer drag a fresh starting point; a stale one would make her
    // jump.
    _lastPos = M_touch();
    if (hit->node->Layer() == m_layers.Model) {
        if (_customer && !_customerLife.expired()) {
            _clickObj = _customer;
            _clickLife = _customerLife;
        }
    } else if (m_facade.View) {
        // The ray's mask has two layers, so what is not Model is the handle. The whole roller is
        // taken, whichever node was hit.
        Node* brush = m_facade.View->brushAllObj;
        _clickObj = brush;
        _clickLife = brush->LifeToken();
        m_tweens.Kill(brush); // a fly-back still running would fight the finger
        Bus().Publish(Event_ChooseGroupClickState{false});
        Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanHold, CameraBlend});
    }
}

void PlayProcessState_Brush::M_turnCustomer(float degrees) {
    if (!_customer || _customerLife.expired() || degrees == 0.0f) return;
    // Multiplying on the right turns her about her own Y axis, whatever her current rotation.
    _customer->SetLocalRotation(_customer->LocalRotation() * glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)));
}

void PlayProcessState_Brush::Update() {
    const float dt = m_time.DeltaTime();
    if (IsBrushHeld()) {
        _activeBrushFunc = true;
        Node& brush = *m_facade.View->brushAllObj;
        const Camera& cam = m_stage.mainCamera;
        const ScreenRay ray = M_touchRay();
        const Vec3 forward = cam.GetNode().Forward();
        const float along = glm::dot(ray.direction, forward);
        const Vec3 camPos = cam.GetNode().Position();
        // Dividing by along puts the roller on a flat plane at CameraDistance: with distance 2 and
        // along 0.8 the ray is 2.5 long and its depth is 2. A ray nearly at right angles to the
        // view would divide by almost zero, so straight ahead is used.
        const Vec3 target = along > 1e-4f ? camPos + ray.direction * (m_settings.CameraDistance / along)
                                          : camPos + forward * m_settings.CameraDistance;
        brush.SetPosition(glm::mix(brush.Position(), target, m_settings.BrushFollowLerp));
        const Vec2 d = M_touch() - _resolutionCenterPos;
        // The offset from the centre acts as a turning speed, so she keeps turning while the
        // finger rests off-centre: 100 units at a factor of 0.5 and 0.02 seconds give 1 degree.
        M_turnCustomer(d.x * m_settings.RotateSpeedParam_ChooseBrush * dt);
        const Quat aim(glm::radians(Vec3(d.y * m_settings.RotateParam_BrushAll_X, d.x * m_settings.RotateParam_BrushAll_Y, 0)));
        brush.SetRotation(glm::slerp(brush.Rotation(), aim, m_settings.BrushFollowLerp));
    } else if (IsCustomerHeld()) {
        // Here only the movement since the last frame counts, so a resting finger turns nothing.
        const Vec2 t = M_touch();
        M_turnCustomer((t.x - _lastPos.x) * m_settings.RotateSpeedParam_ChooseModel * dt);
        _lastPos = t;
    }
    // The roller sounds only while the finger points at the garment's print.
    bool over = false;
    if (m_input.HandleStay.Value() && IsBrushHeld()) {
        const ScreenRay ray = M_touchRay();
        // The mask holds only the print's layer, so colliders on other layers, such as the
        // roller's own, cannot block the ray.
        over = m_physics.Raycast(Ray{ray.origin, ray.direction}, RayLength, LayerBit(m_layers.BrushCloth)).has_value();
    }
    _showAudio = over;
}

void PlayProcessState_Brush::M_onHandleOut() {
    if (IsBrushHeld()) {
        _activeBrushFunc = false;
        BrushView& view = *m_facade.View;
        Node& all = *view.brushAllObj;
        const float t = m_settings.ResetBrushTransformTime;
        // StartBrushPos is local to the parent, while the position set below is in world space.
        const Vec3 rest = all.Parent() ? all.Parent()->TransformPoint(m_settings.StartBrushPos) : m_settings.StartBrushPos;
        // Has to come before the new tweens, which it would otherwise stop too.
        m_tweens.Kill(&all);
        if (t > 0) {
            m_tweens.Move(all, rest, t);
            m_tweens.LocalRotate(*view.brushModelObj, m_settings.StartBrushModelRotate, t);
            m_tweens.LocalRotate(all, m_settings.StartBrushAllRotate, t);
        } else {
            // No fly-back time: the roller is back at once.
            all.SetPosition(rest);
            view.brushModelObj->SetLocalEulerDegrees(m_settings.StartBrushModelRotate);
            all.SetLocalEulerDegrees(m_settings.StartBrushAllRotate);
        }
        Bus().Publish(Event_ChooseGroupClickState{true});
        Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, CameraBlend});
        m_dataInGame.StepComplete() = true;
    }
    // Cleared last, since IsBrushHeld above depends on it; a held customer is let go here too.
    _clickObj = nullptr;
    _clickLife.reset();
}

void PlayProcessState_Brush::Dispose() {
    // Set before m_main is cleared, because the handler that lets go of a held roller lives in
    // that bag. The sound and printing flags below are reset ahead of Clear for the same reason.
    m_input.HandleOut = true;
    if (_customer && !_customerLife.expired()) m_tweens.LocalRotate(*_customer, Vec3(0, 180, 0), 0.2f);
    Bus().Publish(Event_ChooseGroupState{false});
    _showAudio = false;
    _activeBrushFunc = false;
    m_main.Clear();
    m_judge.Dispose();
    m_judging = false;
    m_effect.Create(EffectType::Words, 0);
    // Slides the node above the tool, so everything under it goes along. A destroyed tool has left
    // BrushObj null and is skipped.
    if (m_facade.BrushObj && m_facade.BrushObj->Parent()) m_tweens.LocalMoveX(*m_facade.BrushObj->Parent(), 1.0f, 0.2f);
    M_closeTutorials();
    m_vibration.Dispose();
    if (m_sound) m_sound->Stop();
    m_sound.reset();
}
} // namespace atelier
