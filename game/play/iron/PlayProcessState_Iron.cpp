/*
 * Runs the ironing step while it is played. Input events decide what the finger has grabbed, and
 * Update then moves the iron or turns the model accordingly. Four observable flags switch
 * painting, steam, sound and vibration through the subscriptions made in Start, so the grab and
 * release code only sets flags. Beside this, WatchIE compares the ironed share with the shown
 * progress and completes the step, and IdleIE draws attention to an iron that is not held. Dispose
 * undoes the subscriptions first and then stops what they would have stopped.
 */
#include "game/play/iron/PlayProcessState_Iron.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/iron/IronView.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

#include <algorithm>

namespace atelier {
namespace {
constexpr int kSteam = 0, kJet = 1, kDrip = 2;
}

PlayProcessState_Iron::PlayProcessState_Iron(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                             const Time& time, Random& random, AudioPlayer& audio,
                                             PhysicsWorld& physics, const Settings& settings,
                                             const Module_LayerIndex& layers, LevelFacade& levelFacade,
                                             PlayerInputState& input, ModelFacade& modelFacade,
                                             IronFacade& ironFacade, Module_DataInGame& dataInGame,
                                             Module_Effect& effect, StageRigObjects& stage)
    : PlayProcessState(bus), m_scheduler(scheduler), m_tweens(tweens), m_time(time), m_random(random),
      m_audio(audio), m_physics(physics), m_settings(settings), m_layers(layers), m_levelFacade(levelFacade),
      m_input(input), m_modelFacade(modelFacade), m_ironFacade(ironFacade), m_dataInGame(dataInGame),
      m_effect(effect), m_stage(stage) {}

// Ends the sequences and subscriptions that use this state, and the looping sound. After Dispose
// the sound handle is already empty.
PlayProcessState_Iron::~PlayProcessState_Iron() {
    m_main.Clear();
    m_vibration.Clear();
    if (m_ironAudio) m_ironAudio->Stop();
}

// Moves the shown progress on by two, or by three when the roll is below the chance, but only
// while the ironed percentage is ahead of it. Progress 40 with 40.5 ironed becomes 42 or 43 and
// then waits until the ironing has passed that. The test before each increment caps the result at
// 100, so 99 becomes 100.
int PlayProcessState_Iron::NextProcess(int process, float ironedPercent, float roll, float chance) {
    if (!(ironedPercent > float(process))) return process;
    if (process < 100) ++process;
    if (process < 100) ++process;
    if (process < 100 && roll < chance) ++process;
    return process;
}

IronView* PlayProcessState_Iron::M_view() const { return m_ironFacade.View(); }

// The token is tested before the view is read, since she may be replaced or destroyed while the
// step runs. Callers have to expect null.
Node* PlayProcessState_Iron::M_modelNode() const {
    return m_modelView && !m_modelLife.expired() ? m_modelView->M_SelfTransform : nullptr;
}

// Touches count y from the bottom and the camera's screen points from the top.
Vec2 PlayProcessState_Iron::M_screenPoint(const Vec3& touch) const {
    return Vec2(touch.x, float(ScreenLayout::ReferenceHeight) - touch.y);
}

void PlayProcessState_Iron::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Iron);
    m_screenCenter = ScreenLayout::ReferenceSize() * 0.5f;
    m_dataInGame.StepComplete() = false;
    m_modelView = &m_modelFacade.RequireView(0);
    m_modelLife = m_modelView->LifeToken();
    m_dataInGame.Process() = 0;
    SetTitle(std::string(Title));
    Bus().Publish(Event_ModelAnimatorChange{ModelAnimatorStates::Pose, 0.0f});

    m_main += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onHandleEnter();
    });
    m_main += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onHandleOut();
    });
    // Painting and steam only while the iron exists; sound and vibration follow the hold.
    m_main += m_enablePaintFunc.Subscribe([this](const bool& on) {
        // The mask has one bit per layer, so layer 8 would give 256. Zero leaves the painter no
        // layer to hit, which is how painting is switched off.
        if (IronView* view = M_view()) view->mHitScreen->SetLayerMask(on ? (1u << m_layers.IronCloth) : 0u);
    });
    m_main += m_enableIronParticle.Subscribe([this](const bool& on) {
        if (IronView* view = M_view()) view->PlayParticles(kSteam, on);
    });
    m_main += m_enableIronAudio.Subscribe([this](const bool& on) {
        if (on) {
            // The held handle prevents a second loop on top of the first; the reset on release
            // lets the next hold start a new one.
            if (!m_ironAudio) m_ironAudio = m_audio.PlaySound(IronSound, true);
        } else if (m_ironAudio) {
            m_ironAudio->Stop();
            m_ironAudio.reset();
        }
    });
    m_main += m_enableIronVibration.Subscribe([this](const bool& on) {
        // Clearing first ensures that two vibration loops do not run side by side.
        m_vibration.Clear();
        if (on) m_vibration += m_scheduler.Start(VibrationIE(), m_life);
    });

    m_watching = true;
    m_main += m_scheduler.Start(WatchIE(), m_life);
    // The hand shows the way from the iron's rest to her chest; the tools may still be sliding in,
    // so the points are taken from where they come to rest.
    Node& tools = m_stage.controlObjs;
    Vec3 base = tools.Position();
    // Takes the tools' present slide out of their position: at local x 0.6 and world x 0.6 the
    // base is at x 0, where the slide ends.
    base.x -= tools.LocalPosition().x;
    M_showTutorials(base + m_settings.All_StartPos, base + Vec3(0, 1, 0));
    m_main += m_scheduler.Start(IdleIE(), m_life);
}

void PlayProcessState_Iron::M_setAllFlags(bool on) {
    m_enablePaintFunc = on;
    m_enableIronParticle = on;
    m_enableIronAudio = on;
    m_enableIronVibration = on;
}

// One ray looks for both the iron and her, and the layer of the node it hits decides which was
// grabbed. A miss changes nothing.
void PlayProcessState_Iron::M_onHandleEnter() {
    const Vec3 touch = m_input.MousePosition.Value();
    const ScreenRay r = m_stage.mainCamera.ScreenPointToRay(M_screenPoint(touch), ScreenLayout::ReferenceSize());
    const std::uint32_t mask = (1u << m_layers.Model) | (1u << m_layers.HandleObj);
    const auto hit = m_physics.Raycast(Ray{r.origin, r.direction}, RayLength, mask);
    if (!hit || !hit->node) return;
    // Sets the starting point for turning her, so that the first Update does not jump from an
    // older touch.
    m_lastTouch = touch;
    if (hit->node->Layer() == m_layers.Model) {
        m_clickObj = M_modelNode() ? Grab::Model : Grab::None;
        return;
    }
    IronView* view = M_view();
    if (!view) return;
    m_clickObj = Grab::Iron;
    // The iron may still be flying back from the last release; those tweens would pull against
    // Update.
    m_tweens.Kill(view->mAll);
    m_tweens.Kill(view->mModel);
    M_setAllFlags(true);
    if (Node* drip = view->Particle(kDrip)) drip->SetActive(false);
    Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanHold, 0.3f});
}

void PlayProcessState_Iron::Update() {
    const float dt = m_time.DeltaTime();
    const Vec3 touch = m_input.MousePosition.Value();
    if (m_clickObj == Grab::Iron) {
        IronView* view = M_view();
        if (!view) return;
        Camera& camera = m_stage.mainCamera;
        const ScreenRay r = camera.ScreenPointToRay(M_screenPoint(touch), ScreenLayout::ReferenceSize());
        const Vec3 dir = glm::normalize(r.direction);
        const Vec3 forward = camera.GetNode().Forward();
        // The cosine of the angle between the finger's ray and the camera's axis. The floor keeps
        // the division below away from zero.
        const float along = std::max(glm::dot(dir, forward), 1e-3f);
        const Vec3 eye = camera.GetNode().Position();
        // Keeps the iron at the same depth wherever the finger is. With a CameraDistance of 2 and
        // a ray 60 degrees off the axis, the cosine 0.5 gives 4 along the ray, which is again 2
        // straight ahead.
        const Vec3 target = eye + dir * (m_settings.CameraDistance / along);
        Node& all = *view->mAll;
        // Goes a fixed fraction of the remaining way per frame, so the iron trails the finger: at
        // 0.2 a gap of 1 shrinks to 0.8, then 0.64.
        all.SetPosition(glm::mix(all.Position(), target, m_settings.ControlObjFollowLerp));
        // The distance from the screen's centre, not the finger's movement, turns her and tilts
        // the iron. A finger held still off centre therefore keeps her turning, faster the further
        // out it is.
        const Vec2 d = Vec2(touch) - m_screenCenter;
        if (Node* model = M_modelNode())
            model->SetLocalRotation(model->LocalRotation() *
                                    glm::angleAxis(glm::radians(d.x * m_settings.RotateSpeedParam_ChooseControlObj * dt),
                                                   Vec3(0, 1, 0)));
        const Quat tilt(glm::radians(Vec3(d.y * m_settings.RotateParam_ControlObj_X, d.x * m_settings.RotateParam_ControlObj_Y, 0)));
        all.SetRotation(glm::slerp(all.Rotation(), tilt, m_settings.ControlObjFollowLerp));
        m_enablePaintFunc = true;
    } else if (m_clickObj == Grab::Model) {
        if (Node* model = M_modelNode())
            model->SetLocalRotation(
                model->LocalRotation() *
                glm::angleAxis(glm::radians((touch.x - m_lastTouch.x) * m_settings.RotateSpeedParam_ChooseModel * dt),
                               Vec3(0, 1, 0)));
        // Here only the movement since the last frame counts, so she stops turning when the finger
        // rests.
        m_lastTouch = touch;
    }
}

// Runs on a real release and also when M_check raises HandleOut to let go of the iron. The flags
// go off whatever was held; the flight back and the camera change follow only if it was the iron.
void PlayProcessState_Iron::M_onHandleOut() {
    M_setAllFlags(false);
    IronView* view = M_view();
    if (view)
        if (Node* drip = view->Particle(kDrip)) drip->SetActive(true);
    if (m_clickObj == Grab::Iron && view) {
        // From the first release the player may leave early with Next.
        m_dataInGame.StepComplete() = true;
        Node& tools = m_stage.controlObjs;
        // All_StartPos is relative to the tools, so it is converted to a world position for this
        // move.
        m_tweens.Move(*view->mAll, tools.TransformPoint(m_settings.All_StartPos), m_settings.ResetTime);
        m_tweens.LocalRotate(*view->mAll, m_settings.All_StartRot, m_settings.ResetTime);
        m_tweens.LocalRotate(*view->mModel, m_settings.Model_StartRot, m_settings.ResetTime);
        Bus().Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 0.3f});
    }
    m_clickObj = Grab::None;
}

Sequence PlayProcessState_Iron::WatchIE() {
    m_dataInGame.Process() = 0;
    co_await m_scheduler.Wait(WatchDelay);
    for (;;) {
        // Completing may dispose this state: nothing of it is touched after a completing check.
        if (M_check()) co_return;
        co_await m_scheduler.Wait(WatchInterval);
    }
}

// Returns true only when the step has been completed, after which the caller must not touch this
// state. Progress that the ironing has not overtaken is left as it is.
bool PlayProcessState_Iron::M_check() {
    const float ironed = m_ironFacade.IronedShare() * 100.0f;
    const int process = m_dataInGame.Process().Value();
    if (!(ironed > float(process))) return false;
    M_closeTutorials();
    const int next = NextProcess(process, ironed, m_random.Value());
    m_dataInGame.Process() = next;
    if (next > CompletePercent) {
        m_dataInGame.Process() = 100;
        m_watching = false;
        // The iron is let go first (sound, steam and vibration stop, it flies back), then the step
        // moves on without waiting for Next.
        Module_DataInGame& data = m_dataInGame;
        // Both references are taken before the events go out, because the members may no longer
        // exist once Event_GameProcessNext has been handled.
        EventBus& bus = Bus();
        m_input.HandleOut = true;
        bus.Publish(Event_GameProcessNext{});
        // Comes last because letting go of a held iron sets StepComplete to true in M_onHandleOut.
        data.StepComplete() = false;
        return true;
    }
    return false;
}

Sequence PlayProcessState_Iron::IdleIE() {
    for (;;) {
        co_await m_scheduler.Wait(IdleInterval);
        // A held iron needs no reminder; the loop simply waits another interval.
        if (m_clickObj == Grab::Iron) continue;
        IronView* view = M_view();
        if (!view) continue;
        m_audio.PlaySound(ShowSound, false);
        m_main += m_scheduler.Start(ShakeIE(), m_life);
        view->RestartParticles(kJet);
    }
}

Sequence PlayProcessState_Iron::ShakeIE() {
    IronView* view = M_view();
    if (!view) co_return;
    Node& only = *view->mOnlyModel;
    std::weak_ptr<const void> life = only.LifeToken();
    // Pairs of degrees about z and seconds, 0.475 seconds in all. The swing from 20 to -20 covers
    // twice the first angle and gets twice its time. Waiting as long as the tween lasts lets one
    // swing end before the next begins.
    const float steps[][2] = {{20, 0.075f}, {-20, 0.15f}, {10, 0.1f}, {-5, 0.075f}, {0, 0.075f}};
    for (const auto& s : steps) {
        // The iron may have been destroyed during the last wait, so its token is tested before
        // each swing.
        if (life.expired()) co_return;
        m_tweens.LocalRotate(only, Vec3(0, 0, s[0]), s[1]);
        co_await m_scheduler.Wait(s[1]);
    }
}

Sequence PlayProcessState_Iron::VibrationIE() {
    for (;;) {
        Bus().Publish(Event_PlayVibration{HapticTypes::LightImpact});
        co_await m_scheduler.Wait(m_settings.m_VibrationInterval);
    }
}

void PlayProcessState_Iron::Dispose() {
    m_watching = false;
    m_main.Clear();
    m_vibration.Clear();
    // The handlers are gone: whatever still sounds stops here, so no loop outlives the step.
    if (m_ironAudio) {
        m_ironAudio->Stop();
        m_ironAudio.reset();
    }
    // The flag's subscription is gone, so the painter has to be switched off directly.
    if (IronView* view = M_view()) view->mHitScreen->SetLayerMask(0);
    m_clickObj = Grab::None;
    // Removes this step's counters from the pieces, so a later ironing on them starts counting
    // with new ones.
    m_ironFacade.DestroyChangeCounters();
    // M_onHandleOut is no longer subscribed, so this release reaches other listeners without
    // starting the iron's flight back.
    m_input.HandleOut = true;
    // Brings her back to 180 degrees, whatever angle the ironing left her at.
    if (Node* model = M_modelNode()) m_tweens.LocalRotate(*model, Vec3(0, 180, 0), 0.2f);
    if (IronView* view = M_view()) m_tweens.LocalMoveX(*view->mRoot, 1.0f, 0.2f);
    m_effect.Create(EffectType::Words, 0);
}
} // namespace atelier
