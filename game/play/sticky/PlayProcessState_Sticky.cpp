/*
 * Runs the gluing step as a state machine on m_stepIndex: 1 sprays, 2 peels, 3 finishes. Writing
 * that observable is what moves the step on, since M_onStepIndex is subscribed to it and starts
 * the work of each stage. Input handlers and Update turn the finger into spraying or peeling,
 * strand events raise the glued count, and a polling watch turns that count into the progress bar.
 * The watch only fills the bar; the peel made at 100 is what ends the step. Start must subscribe
 * before it changes the stage, and Dispose must drop the subscriptions before it touches the
 * input.
 */
#include "game/play/sticky/PlayProcessState_Sticky.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/fur/FurCreate.hpp"
#include "game/play/fur/FurReach.hpp"
#include "game/play/fur/FurToolHand.hpp"
#include "game/play/sticky/StickyFacade.hpp"
#include "game/play/sticky/StickyFurCollider.hpp"
#include "game/play/sticky/StickyView.hpp"
#include "game/types/CameraType.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_AddCoverFur.hpp"
#include "game/types/events/Event_Animator_GlueBlend.hpp"
#include "game/types/events/Event_Animator_GlueChange.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_StickySettings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace atelier {
// The two colours differ in alpha alone, so setting shows as the strip growing more opaque, from
// 0.5 to 0.7843.
const Color PlayProcessState_Sticky::SetGlueColor{0.0235f, 0.7333f, 1.0f, 0.7843f};
const Color PlayProcessState_Sticky::FreshGlueColor{0.0235f, 0.7333f, 1.0f, 0.5f};

namespace {
// Gathers the systems afresh on each call and gives an empty list when the gun or its particle
// node is missing, so callers need no null check of their own.
std::vector<ParticleSystem*> StickyGunSystems(const StickyView* view) {
    std::vector<ParticleSystem*> systems;
    if (view && view->mParticle) view->mParticle->GetComponentsInChildren(systems, true);
    return systems;
}

// The first renderer found under the strip stands for the whole strip; the result is null when
// there is no strip or no renderer.
Material* StickyStripMaterialOf(Node* glue) {
    if (!glue) return nullptr;
    std::vector<MeshRenderer*> renderers;
    glue->GetComponentsInChildren(renderers, true);
    return renderers.empty() ? nullptr : renderers.front()->GetMaterial();
}
} // namespace

PlayProcessState_Sticky::PlayProcessState_Sticky(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens,
                                                 const Settings& settings, StickyFacade& facade, LevelFacade& levelFacade,
                                                 PlayerInputState& input, ModelFacade& modelFacade,
                                                 Module_DataInGame& dataInGame, Module_Effect& effect, AudioPlayer& audio,
                                                 Random& random, PhysicsWorld& physics, StageRigObjects& stage,
                                                 Module_LayerIndex& layers, Logger& log)
    : PlayProcessState(bus), m_scheduler(scheduler), m_tweens(tweens), m_settings(settings), m_facade(facade),
      m_levelFacade(levelFacade), m_input(input), m_modelFacade(modelFacade), m_dataInGame(dataInGame), m_effect(effect),
      m_audio(audio), m_random(random), m_physics(physics), m_stage(stage), m_layers(layers), m_log(log) {}

// The timed work and handlers hold this, so they are dropped here too, while the other members
// still exist, in case Dispose was not called.
PlayProcessState_Sticky::~PlayProcessState_Sticky() {
    m_progress.Clear();
    m_glue.Clear();
    m_vibration.Clear();
    m_main.Clear();
}

// With 200 strands, 193 glued make 96.5 %, whose whole part falls short, while 194 make 97 % and
// fill the bar.
int PlayProcessState_Sticky::NextGlueProcess(int process, double gluedPercent) {
    // Full above 96: from 97 on.
    return FurToolHand::NextProcess(process, gluedPercent, AutoGluePercent + 1);
}

// With a centre height of 640 a full pull is 448 units: a press at 800 dragged to 576 gives -224 /
// -448 = 0.5. An upward drag clamps to 0, and a centre height of zero or less gives 0 instead of a
// division by zero.
float PlayProcessState_Sticky::PeelBlend(float pressY, float y, float screenCenterY) {
    if (screenCenterY <= 0) return 0;
    return std::clamp((y - pressY) / (-0.7f * screenCenterY), 0.0f, 1.0f);
}

float PlayProcessState_Sticky::HeldGunDepth(const Settings& settings, const Node& eye, const Node* fur) {
    return FurToolHand::NearestStrandDepth<StickyFurCollider>(settings.CameraDistance, NearestStrandGap, eye, fur);
}

const Node& PlayProcessState_Sticky::FurEye(const StageRigObjects& stage) { return FurToolHand::FurEye(stage); }

void PlayProcessState_Sticky::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::Sticky);
    m_screenCenter = ScreenLayout::ReferenceSize() * 0.5f;
    m_dataInGame.StepComplete() = false;
    m_modelView = m_modelFacade.GetView(0);
    // The total is taken once, before any peel removes strands, so the percentage keeps the same
    // base through all rounds. Without a patch it stays 0.
    if (Node* fur = m_facade.Fur()) m_allCoverFur = static_cast<int>(FurToolHand::StrandsOf<StickyFurCollider>(fur).size());
    SetTitle(std::string(Title));
    Bus().Publish(Event_ModelAnimatorChange{ModelAnimatorStates::Pose, 1.0f});
    if (m_modelView) m_main += FurToolHand::ResetPosePointsLater(m_scheduler, m_modelView);
    // The input is reset before the handlers are attached, so they do not react to the reset
    // itself.
    m_input.Reset();

    m_main += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onHandleEnter();
    });
    m_main += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onHandleOut();
    });
    m_main += m_enableStickyParticle.Subscribe([this](const bool& on) { M_onParticle(on); });
    m_main += m_enableStickyVibration.Subscribe([this](const bool& on) { M_onVibration(on); });
    m_main += m_stepIndex.Subscribe([this](const int& step) { M_onStepIndex(step); });
    m_main += m_glueBlend.Subscribe([this](const float& b) { Bus().Publish(Event_Animator_GlueBlend{b}); });
    // The count covers all rounds and never goes down when strands are peeled off. The flag covers
    // the current round only and decides whether letting go leads to the peel.
    m_main += Bus().Subscribe<Event_AddCoverFur>([this](const Event_AddCoverFur&) {
        m_haveNewAddFurInStep1 = true;
        ++m_nowCoverFur;
    });

    if (m_allCoverFur == 0) {
        // Nothing to glue (the patch is gone): the step completes rather than wait for ever.
        m_dataInGame.Process() = 100;
        // M_onStepIndex is already subscribed, so this write starts CompleteIE. Returning before
        // the watch starts also keeps M_watchCheck from dividing by a zero total.
        m_stepIndex = 3;
        return;
    }
    m_watching = true;
    m_progress += m_scheduler.Start(WatchIE(), m_life);
    M_showTutorials(m_settings.All_StartPos, Vec3(0, 1, 0));
}

void PlayProcessState_Sticky::M_onHandleEnter() {
    const int step = m_stepIndex.Value();
    if (step == 2) {
        // The peel starts where the finger comes down, wherever that is.
        m_clickPosY = m_input.MousePosition.Value().y;
        m_peelHeld = true;
        // A spring-back from an earlier short pull may still be running; left alone it would keep
        // lowering the blend against the new drag.
        m_glue.Clear();
        Bus().Publish(Event_Animator_GlueChange{GlueAnimatorStates::Play});
        return;
    }
    if (step != 1 || !m_gunReady) return;
    const Vec3 touch = m_input.MousePosition.Value();
    const auto hit = FurToolHand::Touched(m_stage.mainCamera, m_physics, m_layers, touch);
    // The touch takes the gun only if it hits a node on the handle layer that also belongs to this
    // gun; other objects on that layer are ignored.
    if (!hit || !hit->node || hit->node->Layer() != m_layers.HandleObj) return;
    StickyView* gun = m_facade.View();
    if (!gun || !hit->node->IsDescendantOf(*gun->mRoot)) return;
    m_lastMousePos = touch;
    m_clickTool = true;
    m_toolDepth = HeldGunDepth(m_settings, FurEye(m_stage), m_facade.Fur());
    // These writes start the spray and the buzz through the subscriptions made in Start;
    // M_onHandleOut stops them in the same way.
    m_enableStickyParticle = true;
    m_enableStickyAudio = true;
    m_enableStickyVibration = true;
}

void PlayProcessState_Sticky::Update() {
    if (!m_input.HandleStay.Value()) return;
    const Vec3 touch = m_input.MousePosition.Value();
    const int step = m_stepIndex.Value();
    if (step == 1 && m_clickTool) {
        StickyView* gun = m_facade.View();
        if (!gun) return;
        Node& all = *gun->mAll;
        const Vec2 finger(touch.x, touch.y);
        // The depth is worked out again on every held frame, now with the finger's position, and
        // replaces the one taken at the grab.
        m_toolDepth = FurReach::ToolDepth(m_settings.CameraDistance, NearestStrandGap, FurEye(m_stage), m_stage.mainCamera,
                                          m_facade.Fur(), &finger);
        FurToolHand::Follow(all, m_settings, m_stage.mainCamera, touch, m_screenCenter, m_toolDepth);
        m_lastMousePos = touch;
    } else if (step == 2 && m_peelHeld) {
        m_glueBlend = PeelBlend(m_clickPosY, touch.y, m_screenCenter.y);
        // Only a pull past the mark while the finger is down counts; reaching it exactly does not.
        if (m_glueBlend.Value() > PeelDone) M_peel();
    }
}

// Leaves stage 2 at once, so Update cannot peel a second time while the finger stays down. The
// strip's fall takes 0.5 s, the same time GlueAgainIE waits before it brings the gun back.
void PlayProcessState_Sticky::M_peel() {
    ++m_peels;
    m_log.Info(fmt::format("sticky: peel {} at {} %", m_peels, m_dataInGame.Process().Value()));
    m_audio.PlaySound(fmt::format(fmt::runtime(std::string(CrySound)), m_random.Range(1, 3)));
    if (Node* glue = m_facade.Glue()) m_tweens.MoveY(*glue, -3.0f, 0.5f);
    // The watch may have reached 100 during the spraying, but it is here that the bar is read: at
    // 100 the step finishes, at 60 another round begins.
    m_stepIndex = m_dataInGame.Process().Value() == 100 ? 3 : 1;
}

void PlayProcessState_Sticky::M_onHandleOut() {
    m_enableStickyParticle = false;
    m_enableStickyAudio = false;
    m_enableStickyVibration = false;
    if (m_clickTool) {
        // A moment later: the glue of the last frames still counts.
        m_main += m_scheduler.After(0.1f, [this] {
            // Both conditions are read when the delay ends, not at the release. A spray that glued
            // nothing new stays in stage 1, and a second release within the delay finds stage 2
            // already set and changes nothing.
            if (m_stepIndex.Value() == 1 && m_haveNewAddFurInStep1) m_stepIndex = 2;
        });
        if (StickyView* gun = m_facade.View()) FurToolHand::SendHome(m_tweens, *gun->mAll, *gun->mModel, m_settings);
    }
    // A completed peel has already left stage 2, so only a pull that fell short springs back.
    // Clearing the holder first keeps two springs from running at once.
    if (m_peelHeld && m_stepIndex.Value() == 2) {
        m_glue.Clear();
        m_glue += m_scheduler.Start(SpringBackIE(), m_life);
    }
    // Cleared last because both branches above depend on them.
    m_clickTool = false;
    m_peelHeld = false;
}

// Lowers the blend step by step and returns the strip to its Tip state at zero. From 0.35 it goes
// to 0.25, 0.15, 0.05 and 0, four waits or about 0.2 s. A mere tap, with the blend at 0, ends
// after one wait.
Sequence PlayProcessState_Sticky::SpringBackIE() {
    while (true) {
        co_await m_scheduler.Wait(SpringInterval);
        // The stage can change during the wait, and a strip no longer being peeled must not be
        // moved from here.
        if (m_stepIndex.Value() != 2) co_return;
        m_glueBlend = std::max(0.0f, m_glueBlend.Value() - SpringStep);
        if (m_glueBlend.Value() <= 0.0f) {
            Bus().Publish(Event_Animator_GlueChange{GlueAnimatorStates::Tip});
            co_return;
        }
    }
}

void PlayProcessState_Sticky::M_onParticle(bool on) {
    for (ParticleSystem* ps : StickyGunSystems(m_facade.View())) on ? ps->Play() : ps->Stop();
}

void PlayProcessState_Sticky::M_onVibration(bool on) {
    FurToolHand::Buzz(Bus(), m_scheduler, m_vibration, on, m_settings.m_VibrationInterval);
}

void PlayProcessState_Sticky::M_onStepIndex(int step) {
    switch (step) {
    case 1:
        // The first report of stage 1 is the opening of the step, when there is no used strip to
        // replace; only later ones follow a peel and need a fresh strip.
        if (m_firstEnterStep1) {
            m_firstEnterStep1 = false;
            return;
        }
        M_enterGlueAgain();
        return;
    case 2: M_enterPeel(); return;
    case 3: m_main += m_scheduler.Start(CompleteIE(), m_life); return;
    default: return;
    }
}

void PlayProcessState_Sticky::M_enterPeel() {
    Bus().Publish(Event_OpenTutorialsPanel{Vec3(0.2f, 1.29f, 0), Vec3(0.2f, 0.62f, 0)});
    if (StickyView* gun = m_facade.View()) {
        const std::vector<ParticleSystem*> systems = StickyGunSystems(gun);
        if (!systems.empty()) systems.front()->Stop();
        // The gun is lifted out of the way for the peel; GlueAgainIE later places it below and
        // lets it rise to height 0.
        m_tweens.LocalMoveY(*gun->mRoot, 2.0f, 0.5f);
    }
    Bus().Publish(Event_Animator_GlueChange{GlueAnimatorStates::Tip});
    if (Node* target = M_stripMaterialTarget()) {
        // An older colour tween is ended first, so that two of them never write the strip's colour
        // together.
        m_tweens.Kill(target);
        m_tweens.To([this] { return M_stripColor(); }, [this](Color c) { M_setStripColor(c); }, SetGlueColor, 1.0f).SetTarget(target);
    }
}

// Gives the node the colour tween is filed under, so that M_enterGlueAgain can end it. The strip
// node itself carries the fall tween started in M_peel. Null without a strip, and callers then
// skip the tween.
Node* PlayProcessState_Sticky::M_stripMaterialTarget() const {
    Node* glue = m_facade.Glue();
    return glue ? glue->Child(0) : nullptr;
}

// The fallback gives the tween a starting colour even if the strip's material is gone.
Color PlayProcessState_Sticky::M_stripColor() const {
    if (Material* m = StickyStripMaterialOf(m_facade.Glue())) return m->GetColor("_MainColor");
    return FreshGlueColor;
}

void PlayProcessState_Sticky::M_setStripColor(const Color& c) {
    if (Material* m = StickyStripMaterialOf(m_facade.Glue())) m->SetColor("_MainColor", c);
}

void PlayProcessState_Sticky::M_enterGlueAgain() {
    Bus().Publish(Event_CloseTutorialsPanel{});
    // Cleared for the new round, so that a release leads to a peel only after further strands have
    // been glued.
    m_haveNewAddFurInStep1 = false;
    // The setting tween lasts a second, and a quick peel can come before its end; unless it is
    // stopped first, it would overwrite the fresh colour set next.
    if (Node* target = M_stripMaterialTarget()) m_tweens.Kill(target);
    M_setStripColor(FreshGlueColor);
    // The gun waits until a fresh strip lies on her skin: glue on the falling strip would tie
    // strands to it far away.
    m_gunReady = false;
    m_main += m_scheduler.Start(GlueAgainIE(), m_life);
}

// Swaps the tools between rounds: half a second for the old strip to fall, then 0.3 s for the gun
// to rise from -1 to 0, so the gun can be taken after roughly 0.8 s. The view is fetched again
// after each wait because the gun may have been destroyed meanwhile.
Sequence PlayProcessState_Sticky::GlueAgainIE() {
    co_await m_scheduler.Wait(0.5f);
    if (StickyView* gun = m_facade.View()) {
        Vec3 p = gun->mRoot->LocalPosition();
        p.y = -1.0f;
        gun->mRoot->SetLocalPosition(p);
    }
    co_await m_scheduler.NextFrame();
    if (StickyView* gun = m_facade.View()) m_tweens.LocalMoveY(*gun->mRoot, 0.0f, 0.3f);
    co_await m_scheduler.Wait(0.3f);
    if (StickyView* gun = m_facade.View()) {
        const std::vector<ParticleSystem*> systems = StickyGunSystems(gun);
        if (!systems.empty()) systems.front()->Play();
    }
    M_resetStrip();
    // Set only after the strip is back in place; until then M_onHandleEnter turns down every press
    // on the gun.
    m_gunReady = true;
}

void PlayProcessState_Sticky::M_resetStrip() {
    Bus().Publish(Event_Animator_GlueChange{GlueAnimatorStates::Idle});
    // The spring-back is stopped before the blend is zeroed, so it cannot write another value
    // afterwards.
    m_glue.Clear();
    m_glueBlend = 0.0f;
    if (Node* glue = m_facade.Glue()) {
        // Any fall tween still on the strip must end before its position is reset, or it would
        // drag the strip down again.
        m_tweens.Kill(glue);
        FurToolHand::ResetLocal(*glue);
    }
    m_main += m_scheduler.Start(ClearGlueImageIE(), m_life);
    for (StickyFurCollider* s : FurToolHand::StrandsOf<StickyFurCollider>(m_facade.Fur())) s->M_Destroy();
}

// Wipes the glue picture by letting the gun's camera clear to solid black for one frame. After
// that it goes back to clearing depth only, which leaves the colour already drawn in place, so new
// glue adds up on it.
Sequence PlayProcessState_Sticky::ClearGlueImageIE() {
    StickyView* gun = m_facade.View();
    Camera* camera = gun && gun->mCamera ? gun->mCamera->GetComponent<Camera>() : nullptr;
    if (!camera) co_return;
    // The camera pointer is used again after a frame's wait, so the gun's life token is kept to
    // tell whether it still exists.
    const std::weak_ptr<const void> life = gun->GetNode().LifeToken();
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    co_await m_scheduler.NextFrame();
    if (!life.expired()) camera->SetClearFlags(CameraClearFlags::DepthOnly);
}

Sequence PlayProcessState_Sticky::CompleteIE() {
    co_await m_scheduler.Wait(1.0f);
    m_dataInGame.StepComplete() = true;
}

// The bar starts at 0 and the first check comes after one second, then one every 0.05 s.
// M_watchCheck clears m_watching on reaching 100, and the test right after it ends the loop
// without another wait.
Sequence PlayProcessState_Sticky::WatchIE() {
    m_dataInGame.Process() = 0;
    co_await m_scheduler.Wait(1.0f);
    while (m_watching) {
        M_watchCheck();
        if (!m_watching) co_return;
        co_await m_scheduler.Wait(WatchInterval);
    }
}

void PlayProcessState_Sticky::M_watchCheck() {
    // The cast keeps the fraction: 1 strand of 3 gives 33.3, where whole-number division would
    // give 0.
    const double glued = static_cast<double>(m_nowCoverFur) / m_allCoverFur * 100.0;
    const int process = m_dataInGame.Process().Value();
    // Nothing happens until the glued share exceeds the bar, so the tutorial stays open until the
    // first strand is glued and the bar never moves back.
    if (!(glued > process)) return;
    M_closeTutorials();
    const int next = NextGlueProcess(process, glued);
    m_dataInGame.Process() = next;
    if (next != 100) return;
    m_watching = false;
    // The strands left over are glued only after the bar stands at 100 and the watch is off, so
    // the extra counts cannot change the bar.
    for (StickyFurCollider* s : FurToolHand::StrandsOf<StickyFurCollider>(m_facade.Fur())) s->M_AutoAdd();
}

// The holders are cleared first, because the write to HandleOut below would otherwise reach
// M_onHandleOut and could start new timed work on a step that is ending.
void PlayProcessState_Sticky::Dispose() {
    m_main.Clear();
    m_vibration.Clear();
    m_glue.Clear();
    m_progress.Clear();
    m_watching = false;
    m_input.HandleOut = true;
    // This slide and the delayed destruction below are not put in the holders, so they are not
    // cancelled along with the step's own work.
    if (StickyView* gun = m_facade.View()) m_tweens.LocalMoveX(*gun->mRoot, 1.0f, 0.2f);
    if (ModelView* view = m_modelFacade.GetView(0)) FurCreate::M_resetModelLocation(*view);
    m_effect.Create(EffectType::Words, 0);
    for (Node* node : {m_facade.Fur(), m_facade.Glue()}) FurToolHand::DestroyLater(m_scheduler, node);
    Bus().Publish(Event_CloseTutorialsPanel{});
}
} // namespace atelier
