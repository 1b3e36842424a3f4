/*
 * Runs shaving in two stages, foam first and razor second, with m_stepIndex saying which is on.
 * Touches set flags, and the subscriptions made in Start turn these into particles, sound and
 * vibration. Separately, a timed watch compares strand counts with the progress bar: stage 1
 * counts Event_AddCoverFur, stage 2 the strands still standing. A full bar in stage 1 swaps the
 * tools; in stage 2 it removes the remaining strands and publishes the event that ends the state.
 * m_progress holds the current watch, m_vibration the buzzing, m_main the rest.
 */
#include "game/play/shave/PlayProcessState_Shave.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/fur/FurCreate.hpp"
#include "game/play/fur/FurReach.hpp"
#include "game/play/fur/FurToolHand.hpp"
#include "game/play/shave/IShaveView.hpp"
#include "game/play/shave/ShaveFacade.hpp"
#include "game/play/shave/ShaveFurCollider.hpp"
#include "game/types/CameraType.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_AddCoverFur.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_ShaveSettings.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace atelier {
namespace {
void ShavePlayAll(Node* under, bool play) {
    if (!under) return;
    std::vector<ParticleSystem*> systems;
    under->GetComponentsInChildren(systems, true);
    for (ParticleSystem* ps : systems) play ? ps->Play() : ps->Stop();
}
} // namespace

PlayProcessState_Shave::PlayProcessState_Shave(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                               const Time& time, const Settings& settings, ShaveFacade& facade,
                                               LevelFacade& levelFacade, PlayerInputState& input,
                                               ModelFacade& modelFacade, Module_DataInGame& dataInGame,
                                               Module_Effect& effect, AudioPlayer& audio, PhysicsWorld& physics,
                                               StageRigObjects& stage, Module_LayerIndex& layers)
    : PlayProcessState(bus), m_scheduler(scheduler), m_tweens(tweens), m_time(time), m_settings(settings),
      m_facade(facade), m_levelFacade(levelFacade), m_input(input), m_modelFacade(modelFacade),
      m_dataInGame(dataInGame), m_effect(effect), m_audio(audio), m_physics(physics), m_stage(stage), m_layers(layers) {}

// Repeats the clean-up of Dispose for a state destroyed without it. After Dispose m_foamAudio is
// empty, so the sound is not stopped twice.
PlayProcessState_Shave::~PlayProcessState_Shave() {
    m_progress.Clear();
    m_vibration.Clear();
    m_main.Clear();
    if (m_foamAudio) m_foamAudio->Stop();
}

// Flooring before adding one keeps the threshold a whole number: limits of 90 and 90.5 would both
// give 91.
int PlayProcessState_Shave::NextCoverProcess(int process, double coveredPercent) {
    // Full above 90: from the next whole percent on.
    return FurToolHand::NextProcess(process, coveredPercent, static_cast<int>(std::floor(CoverDonePercent)) + 1);
}

int PlayProcessState_Shave::NextShaveProcess(int process, double shavedPercent) {
    return FurToolHand::NextProcess(process, shavedPercent, ShaveDonePercent);
}

// Stage 1 means the can, any other value the razor. The result can be null, so callers test it.
IShaveView* PlayProcessState_Shave::CurrentTool() const {
    return m_stepIndex.Value() == 1 ? m_facade.FoamKitView() : m_facade.ShaveView();
}

// The button is found by position: the second child of the first model under m_OnlyModel. A can
// model with another child order would move the wrong part.
Node* PlayProcessState_Shave::M_canButton() const {
    IShaveView* can = m_facade.FoamKitView();
    if (!can || !can->m_OnlyModel) return nullptr;
    Node* model = can->m_OnlyModel->Child(0);
    return model ? model->Child(1) : nullptr;
}

// A strand marked for destruction can still be listed among the children, so it is left out here
// and counts as shaved at once.
int PlayProcessState_Shave::M_strandsLeft() const {
    Node* fur = m_facade.Fur();
    if (!fur) return 0;
    int n = 0;
    for (const auto& c : fur->Children()) n += c->IsDestroyPending() ? 0 : 1;
    return n;
}

void PlayProcessState_Shave::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Shave);
    m_screenCenter = ScreenLayout::ReferenceSize() * 0.5f;
    m_dataInGame.StepComplete() = false;
    m_modelView = m_modelFacade.GetView(0);
    // Counted once, before any strand is removed, because this number is the denominator of both
    // percentages. Zero would mean a division by zero, which is why Start takes the early way out
    // below and starts no watch.
    if (Node* fur = m_facade.Fur()) m_allCoverFur = static_cast<int>(FurToolHand::StrandsOf<ShaveFurCollider>(fur).size());
    SetTitle(std::string(Title));
    Bus().Publish(Event_ModelAnimatorChange{ModelAnimatorStates::Pose, 1.0f});
    if (m_modelView) m_main += FurToolHand::ResetPosePointsLater(m_scheduler, m_modelView);
    if (IShaveView* can = m_facade.FoamKitView()) can->m_Root->SetActive(true);
    if (IShaveView* razor = m_facade.ShaveView()) razor->m_Root->SetActive(false);
    // The input is cleared before the subscriptions are made, so this state does not begin with a
    // touch left from earlier.
    m_input.Reset();

    m_main += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onHandleEnter();
    });
    m_main += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onHandleOut();
    });
    m_main += m_enableShaveParticle.Subscribe([this](const bool& on) { M_onShaveParticle(on); });
    m_main += m_enableFoamKitAudio.Subscribe([this](const bool& on) { M_onFoamAudio(on); });
    m_main += m_enableShaveVibration.Subscribe([this](const bool& on) { M_onVibration(on); });
    m_main += m_stepIndex.Subscribe([this](const int& step) { M_onStepIndex(step); });
    m_main += Bus().Subscribe<Event_AddCoverFur>([this](const Event_AddCoverFur&) { ++m_nowCoverFur; });

    if (m_allCoverFur == 0) {
        // Nothing to shave (the patch is gone): the step moves on rather than wait for ever.
        m_dataInGame.Process() = 100;
        m_main += m_scheduler.Start(CompleteIE(), m_life);
        return;
    }
    m_progress += m_scheduler.Start(CoverWatchIE(), m_life);
    M_showTutorials(m_settings.All_StartPos, Vec3(0, 1, 0));
}

float PlayProcessState_Shave::HeldToolDepth(const Settings& settings, const Node& eye, const Node* fur) {
    return FurToolHand::NearestStrandDepth<ShaveFurCollider>(settings.CameraDistance, NearestStrandGap, eye, fur);
}

const Node& PlayProcessState_Shave::FurEye(const StageRigObjects& stage) { return FurToolHand::FurEye(stage); }

// The first thing hit decides what the whole drag does: the customer's layer turns her, the handle
// layer grabs the tool. Update and M_release then go by m_clickModel and m_clickTool and do not
// test the hit again.
void PlayProcessState_Shave::M_onHandleEnter() {
    if (m_completing) return;
    const Vec3 touch = m_input.MousePosition.Value();
    const auto hit = FurToolHand::Touched(m_stage.mainCamera, m_physics, m_layers, touch);
    if (!hit || !hit->node) return;
    m_lastMousePos = touch;
    const int layer = hit->node->Layer();
    if (layer == m_layers.Model) {
        m_clickModel = m_modelView != nullptr;
    } else if (layer == m_layers.HandleObj) {
        IShaveView* tool = CurrentTool();
        // Other objects can share the handle layer, so the hit has to lie under the current tool's
        // root. Otherwise the touch is dropped before the button moves.
        if (!tool || !hit->node->IsDescendantOf(*tool->m_Root)) return;
        m_clickTool = true;
        // Measured now: she is only lowered to the stage after the step is built.
        m_toolDepth = HeldToolDepth(m_settings, FurEye(m_stage), m_facade.Fur());
        // From here the flags do the work: their subscriptions start the particles and the
        // vibration, and M_release ends both by setting them back to false.
        m_enablePaintFunc = true;
        m_enableShaveParticle = true;
        m_enableShaveVibration = true;
        if (m_stepIndex.Value() == 1) m_enableFoamKitAudio = true;
    }
    // This stands outside the layer branches, so in stage 1 a touch on the customer presses the
    // can's button too.
    if (m_stepIndex.Value() == 1)
        if (Node* button = M_canButton()) {
            // The running tween is killed first; otherwise a quick tap would leave press and
            // release pulling the button in opposite directions.
            m_tweens.Kill(button);
            m_tweens.LocalMoveZ(*button, -0.01f, 0.3f);
        }
}

void PlayProcessState_Shave::Update() {
    if (!m_input.HandleStay.Value()) return;
    const Vec3 touch = m_input.MousePosition.Value();
    if (m_clickTool) {
        IShaveView* tool = CurrentTool();
        if (!tool) return;
        Node& all = *tool->m_All;
        // Deeper where the patch under the finger lies deeper (the far end of her arm).
        const Vec2 finger(touch.x, touch.y);
        // Measured anew on each held frame, replacing the value from M_onHandleEnter, since the
        // depth now depends on where the finger is.
        m_toolDepth = FurReach::ToolDepth(m_settings.CameraDistance, NearestStrandGap, FurEye(m_stage), m_stage.mainCamera,
                                          m_facade.Fur(), &finger);
        FurToolHand::Follow(all, m_settings, m_stage.mainCamera, touch, m_screenCenter, m_toolDepth);
    } else if (m_clickModel && m_modelView) {
        Node& model = m_modelView->GetNode();
        // The turn is finger travel times speed times frame time. With a speed of 30, a move of 10
        // to the right in a 0.02 s frame gives 6 degrees.
        const float deg = (touch.x - m_lastMousePos.x) * m_settings.RotateSpeedParam_ChooseModel * m_time.DeltaTime();
        model.SetLocalRotation(model.LocalRotation() * glm::angleAxis(glm::radians(deg), Vec3(0, 1, 0)));
        // Moving the reference point along makes the next frame turn by the new travel alone;
        // without it the whole distance since the touch would be added again and again.
        m_lastMousePos = touch;
    }
}

void PlayProcessState_Shave::M_onHandleOut() { M_release(); }

// Ends a gesture, whether the finger was lifted or the step itself forced HandleOut. The click
// flags are cleared last because the way home depends on m_clickTool; without a grabbed tool
// nothing is sent home.
void PlayProcessState_Shave::M_release() {
    m_enablePaintFunc = false;
    m_enableShaveParticle = false;
    m_enableFoamKitAudio = false;
    m_enableShaveVibration = false;
    if (m_clickTool) {
        // Still right while the can's root flies off at the end of stage 1.
        if (IShaveView* tool = CurrentTool()) FurToolHand::SendHome(m_tweens, *tool->m_All, *tool->m_Model, m_settings);
    }
    if (m_stepIndex.Value() == 1)
        if (Node* button = M_canButton()) {
            m_tweens.Kill(button);
            m_tweens.LocalMoveZ(*button, 0.0f, 0.3f);
        }
    m_clickTool = false;
    m_clickModel = false;
}

void PlayProcessState_Shave::M_onShaveParticle(bool on) {
    if (IShaveView* tool = CurrentTool()) ShavePlayAll(tool->m_Particle, on);
}

void PlayProcessState_Shave::M_onFoamAudio(bool on) {
    if (on) {
        // The handle is kept while the sound runs, so a repeated "on" does not start a second one
        // over it. Resetting it on stop lets the next press play again.
        if (!m_foamAudio) m_foamAudio = m_audio.PlaySound(FoamSound, true);
    } else if (m_foamAudio) {
        m_foamAudio->Stop();
        m_foamAudio.reset();
    }
}

void PlayProcessState_Shave::M_onVibration(bool on) {
    FurToolHand::Buzz(Bus(), m_scheduler, m_vibration, on, m_settings.m_VibrationInterval);
}

Sequence PlayProcessState_Shave::CoverWatchIE() {
    m_dataInGame.Process() = 0;
    co_await m_scheduler.Wait(1.0f);
    while (m_stepIndex.Value() == 1) {
        M_coverCheck();
        // M_coverCheck may just have switched the stage, and M_onStepIndex then clears m_progress,
        // which holds this very sequence. So it leaves here instead of waiting once more.
        if (m_stepIndex.Value() != 1) co_return;
        co_await m_scheduler.Wait(WatchInterval);
    }
}

void PlayProcessState_Shave::M_coverCheck() {
    // The cast avoids integer division: 45 of 120 strands give 37.5, not 0. With the bar at 37
    // that moves it on; with the bar at 38 the check returns without a change.
    const double covered = static_cast<double>(m_nowCoverFur) / m_allCoverFur * 100.0;
    const int process = m_dataInGame.Process().Value();
    if (!(covered > process)) return;
    M_closeTutorials();
    const int next = NextCoverProcess(process, covered);
    m_dataInGame.Process() = next;
    if (next == 100) {
        // The release must come before the stage changes. M_release and the particle handler ask
        // CurrentTool, which has to be the can still, or its particles would go on and it would
        // not be sent home.
        m_input.HandleOut = true;
        m_stepIndex = 2;
    }
}

void PlayProcessState_Shave::M_onStepIndex(int step) {
    if (step != 2) return;
    // The cover watch is dropped before the shave watch goes into the same holder; clearing
    // afterwards would end the new one as well.
    m_progress.Clear();
    m_progress += m_scheduler.Start(ShaveWatchIE(), m_life);
    IShaveView* can = m_facade.FoamKitView();
    IShaveView* razor = m_facade.ShaveView();
    if (can) {
        std::vector<ParticleSystem*> foam;
        can->m_Particle->GetComponentsInChildren(foam, true);
        if (razor && !foam.empty())
            if (Collider* edge = razor->m_Particle->GetComponent<Collider>()) {
                // Makes the razor's collider a trigger for the first foam system and has particles
                // killed on entering it, so the foam disappears where the razor passes.
                foam.front()->Trigger().enabled = true;
                foam.front()->Trigger().killOnEnter = true;
                foam.front()->Trigger().SetCollider(0, edge);
            }
        ShavePlayAll(can->m_Particle, false);
        m_tweens.MoveY(*can->m_Root, 2.0f, 0.5f);
    }
    if (razor) {
        Vec3 p = razor->m_Root->Position();
        // Placed below its working height while still inactive. RazorInIE shows it at the end of
        // the frame and raises it from -1 to 0 in half a second, while the can leaves upwards.
        p.y = -1.0f;
        razor->m_Root->SetPosition(p);
        m_main += m_scheduler.Start(RazorInIE(), m_life);
    }
}

Sequence PlayProcessState_Shave::RazorInIE() {
    co_await m_scheduler.WaitEndOfFrame();
    // Fetched again after the wait rather than carried over, so a razor that has left the facade
    // meanwhile is skipped.
    if (IShaveView* razor = m_facade.ShaveView()) {
        razor->m_Root->SetActive(true);
        m_tweens.MoveY(*razor->m_Root, 0.0f, 0.5f);
    }
}

Sequence PlayProcessState_Shave::ShaveWatchIE() {
    // The bar stays at 100 for a second, then counts the shaving from 0.
    co_await m_scheduler.Wait(1.0f);
    // M_shaveCheck acts when the shaved share exceeds the bar. Left at 100 from stage 1, the bar
    // could not be exceeded and the step would not end.
    m_dataInGame.Process() = 0;
    while (!m_completing) {
        M_shaveCheck();
        if (m_completing) co_return;
        co_await m_scheduler.Wait(WatchInterval);
    }
}

void PlayProcessState_Shave::M_shaveCheck() {
    // Counts what is left, not what was cut: 30 of 120 strands remaining give 75 percent shaved.
    const double shaved = 100.0 - static_cast<double>(M_strandsLeft()) / m_allCoverFur * 100.0;
    const int process = m_dataInGame.Process().Value();
    if (!(shaved > process)) return;
    M_closeTutorials();
    const int next = NextShaveProcess(process, shaved);
    m_dataInGame.Process() = next;
    if (next == 100) M_complete();
}

void PlayProcessState_Shave::M_complete() {
    // Set before anything else, because it turns away new touches in M_onHandleEnter and ends the
    // loop in ShaveWatchIE, so completion is not started twice.
    m_completing = true;
    m_input.HandleOut = true;
    if (m_modelView) {
        std::vector<ShaveFurCollider*> left;
        // Strands may remain when the bar fills. The search covers the whole model rather than the
        // fur node, so strands elsewhere on her go too.
        m_modelView->GetNode().GetComponentsInChildren(left, true);
        for (ShaveFurCollider* strand : left) strand->M_Destroy();
    }
    if (IShaveView* can = m_facade.FoamKitView()) can->m_Particle->SetActive(false);
    m_main += m_scheduler.Start(CompleteIE(), m_life);
}

Sequence PlayProcessState_Shave::CompleteIE() {
    co_await m_scheduler.Wait(0.5f);
    // Publishing ends this state (the machine moves on at once); nothing of it is touched after.
    Bus().Publish(Event_GameProcessNext{});
}

// The subscriptions go first, so what follows no longer runs this state's handlers. The foam sound
// therefore has to be stopped by hand here, since its flag has no listener any more.
void PlayProcessState_Shave::Dispose() {
    m_main.Clear();
    m_vibration.Clear();
    m_progress.Clear();
    if (m_foamAudio) {
        m_foamAudio->Stop();
        m_foamAudio.reset();
    }
    // M_release is not called by this, as its subscription is already gone; it leaves the shared
    // input marked as released.
    m_input.HandleOut = true;
    if (IShaveView* tool = CurrentTool()) m_tweens.LocalMoveX(*tool->m_Root, 1.0f, 0.2f);
    if (ModelView* view = m_modelFacade.GetView(0)) FurCreate::M_resetModelLocation(*view);
    m_effect.Create(EffectType::Words, 0);
    FurToolHand::DestroyLater(m_scheduler, m_facade.Fur());
}
} // namespace atelier
