/*
 * Runs the necklace step from the first touch to the necklace on the customer. Start subscribes to
 * the finger going down and up; between the two, Update moves the held gem, either by force
 * against its joint or by placing it under the finger, depending on the gem's own state. Lifting
 * the finger packs the rope and tests for completion. The progress bar and the hanging are static
 * sequences tied to the facade's life, so they take what they need as arguments and must not touch
 * the state, which may be gone by then.
 */
#include "game/play/necklace/PlayProcessState_MakeNecklace.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/necklace/MakeNecklaceView.hpp"
#include "game/play/necklace/SinglePearlView.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/rooms/IRoomMakeNecklace.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace atelier {
PlayProcessState_MakeNecklace::PlayProcessState_MakeNecklace(EventBus& bus, SequenceScheduler& scheduler, AssetCache& cache,
                                                             Logger& log, const Settings& settings,
                                                             MakeNecklaceFacade& facade, LevelFacade& levelFacade,
                                                             PlayerInputState& input, ModelFacade& modelFacade,
                                                             Module_DataInGame& dataInGame, Module_Effect& effect,
                                                             PhysicsWorld& physics, StageRigObjects& stage,
                                                             const Module_LayerIndex& layers)
    : PlayProcessState(bus), m_scheduler(scheduler), m_cache(cache), m_log(log), m_settings(settings), m_facade(facade),
      m_levelFacade(levelFacade), m_input(input), m_modelFacade(modelFacade), m_dataInGame(dataInGame), m_effect(effect),
      m_physics(physics), m_stage(stage), m_layers(layers) {}

// The facade can outlive this state, and both the subscriptions and CloseHint capture this, so
// they are dropped here even if Dispose was not called.
PlayProcessState_MakeNecklace::~PlayProcessState_MakeNecklace() {
    m_main.Clear();
    if (m_facade.CloseHint) m_facade.CloseHint = nullptr;
}

// Climbs by up to two points a tick towards the share earned so far, and never goes down when a
// gem is torn off. The division is whole: with six gems each is worth 16, so three aim at 48 and
// all six at 96, below the 97 that jumps to 100. With seven, 14 each gives 98, which becomes 100.
// A count of zero gives a target of 0.
int PlayProcessState_MakeNecklace::NextProcess(int process, int onRope, int successCount) {
    const int target = successCount > 0 ? (100 / successCount) * onRope : 0;
    if (process >= target) return process;
    if (process < 100) ++process;
    if (process < 100) ++process;
    return process >= 97 ? 100 : process;
}

void PlayProcessState_MakeNecklace::Start() {
    m_levelFacade.SetNowPlayProcessState(PlayProcessStates::MakeNecklace);
    _screenCenter = Vec3(ScreenSize * 0.5f, 0.0f);
    m_dataInGame.StepComplete() = false;
    SetTitle(std::string(Title));

    m_dataInGame.Process() = 0;
    // The judge closes the hint through the facade while this state lives.
    m_facade.CloseHint = [this] { M_closeTutorials(); };
    // Tied to the facade's life token, not the state's, so the bar can finish climbing after the
    // state has gone.
    m_scheduler.Start(JudgeIE(m_scheduler, m_dataInGame, m_facade), m_facade.LifeToken());

    // The hand shows the way from the first pile of gems up to the middle of the rope.
    if (m_facade.View) {
        const Vec3 ropeMid = 0.5f * (m_facade.View->startPoint().Position() + m_facade.View->endPoint().Position());
        Vec3 from = ropeMid + Vec3(0, -0.3f, 0.15f);
        if (!m_facade.Pearls.empty()) from = m_facade.Pearls.front()->GetNode().Position();
        M_showTutorials(from, ropeMid + Vec3(0, -0.1f, 0));
    }
    m_customer = m_modelFacade.GetView(0);
    m_input.Reset();
    m_main += m_input.HandleEnter.Subscribe([this](const bool& down) {
        if (down) M_onHandleEnter();
    });
    m_main += m_input.HandleOut.Subscribe([this](const bool& up) {
        if (up) M_onHandleOut();
    });
    // Touches are y up, as the world is.
    _touchOffset = Vec3(0, TouchOffsetShare * ScreenSize.y, 0);
}

Sequence PlayProcessState_MakeNecklace::JudgeIE(SequenceScheduler& scheduler, Module_DataInGame& dataInGame,
                                                MakeNecklaceFacade& facade) {
    const int step = dataInGame.Step();
    const int rope = facade.Generation;
    while (true) {
        // Tested again after each wait, before anything is written, so a leftover judge cannot
        // move the bar of a later step or rope.
        if (dataInGame.Step() != step || facade.Generation != rope) co_return;
        const int now = dataInGame.Process().Value();
        const int onRope = static_cast<int>(facade.PearlOnRope.size());
        const int count = facade.m_SuccessCount;
        const int target = count > 0 ? (100 / count) * onRope : 0;
        // The hint closes on the first tick that finds the bar behind, which is once a gem has
        // been threaded. CloseHint is empty after the state is disposed, hence the test.
        if (now < target && facade.CloseHint) facade.CloseHint();
        const int next = NextProcess(now, onRope, count);
        if (next != now) dataInGame.Process() = next;
        if (JudgeDone(next)) co_return;
        // Complete and caught up: the bar stays where the shares leave it (96 for six gems).
        if (count > 0 && onRope >= count && next >= target) co_return;
        // At two points per 0.05 s, one gem of six (16 points) fills in over 8 ticks, about 0.4 s.
        co_await scheduler.Wait(JudgeInterval);
    }
}

// The gem can be destroyed while the finger holds it, so m_held must be read through here: it
// yields null once the gem's life token has expired.
SinglePearlView* PlayProcessState_MakeNecklace::Held() const { return m_heldLife.expired() ? nullptr : m_held; }

// Raises the touch by the offset (128 of 1280 units), then follows the camera ray to the rope's
// plane. With the origin at z = 5, the plane at 1 and a direction z of -0.8, t = (1 - 5) / -0.8 =
// 5. A ray parallel to the plane, or a plane behind the camera, gives the world origin.
Vec3 PlayProcessState_MakeNecklace::DragPoint(const Vec3& screen) const {
    const Vec3 p = screen + _touchOffset;
    const ScreenRay r = m_stage.mainCamera.ScreenPointToRay(FromTouch(p), ScreenSize);
    // The plane z = Pos_Z, in which the rope hangs.
    if (std::abs(r.direction.z) < 1e-6f) return Vec3(0);
    const float t = (m_settings.Pos_Z - r.origin.z) / r.direction.z;
    if (t < 0) return Vec3(0);
    return r.origin + r.direction * t;
}

void PlayProcessState_MakeNecklace::M_onHandleEnter() {
    const Vec3 touch = m_input.MousePosition.Value();
    const ScreenRay r = m_stage.mainCamera.ScreenPointToRay(FromTouch(touch), ScreenSize);
    // The ray goes through the finger itself, without the offset DragPoint adds, and only meets
    // the HandleObj layer.
    const auto hit = m_physics.Raycast(Ray{r.origin, r.direction}, RayLength, 1u << m_layers.HandleObj);
    if (!hit || !hit->rigidbody) return;
    auto* pearl = hit->rigidbody->GetNode().GetComponent<SinglePearlView>();
    if (!pearl) return;
    _startTouchPos = touch;
    m_held = pearl;
    m_heldLife = pearl->LifeToken();
    // A loose gem stays kinematic while held, because Update places it directly. For a threaded
    // one Unfreeze switches this off again, so that forces can pull on its joint.
    pearl->Body().SetKinematic(true);
    if (pearl->GetState() == SinglePearlView::State::InRope) pearl->Unfreeze();
    else if (pearl->GetState() == SinglePearlView::State::InIdle) pearl->SetState(SinglePearlView::State::InHand);
    Bus().Publish(Event_PlayVibration{HapticTypes::Selection});
}

void PlayProcessState_MakeNecklace::Update() {
    SinglePearlView* held = Held();
    if (!held) return;
    Rigidbody& body = held->Body();
    // The state is read afresh each time because it can change under the finger: touching the rope
    // makes a held gem InRope, and a broken joint makes it InHand again. A torn gem therefore
    // follows the finger without a new touch.
    if (held->GetState() == SinglePearlView::State::InRope) {
        // Pulled against its joint, towards where the finger went (touches are y up, as the world).
        const Vec3 offset = m_input.MousePosition.Value() - m_facade.FixedPos();
        body.AddForce(Vec3(offset.x, offset.y, 0) * m_settings.MoveForceParam);
    } else if (held->GetState() == SinglePearlView::State::InHand) {
        const Vec3 goal = DragPoint(m_input.MousePosition.Value());
        // Covers a fixed share of the remaining distance per update: at 0.25, a gem 8 units away
        // moves 2, then 1.5.
        body.SetPosition(glm::mix(body.Position(), goal, m_settings.ControlObjFollowLerp));
        // Upright and facing the player, as it will sit on the rope.
        body.SetRotation(Quat(1, 0, 0, 0));
    }
}

// Completion is only tested here, so a last gem that has just been threaded does not end the step
// until the finger lifts. A loose gem is let go before the rope is packed. Without a live held gem
// nothing happens.
void PlayProcessState_MakeNecklace::M_onHandleOut() {
    SinglePearlView* held = Held();
    if (!held) return;
    if (held->GetState() == SinglePearlView::State::InHand) held->Put();
    m_facade.AnalysisUseGravityPos();
    m_held = nullptr;
    m_heldLife.reset();
    M_checkSuccess();
}

void PlayProcessState_MakeNecklace::M_checkSuccess() {
    // m_success lets this through once; a later lift would otherwise start a second HangIE.
    if (m_success || static_cast<int>(m_facade.PearlOnRope.size()) < m_facade.m_SuccessCount) return;
    m_success = true;
    m_log.Info("Success");
    // With no customer the weak pointer stays empty and reads as expired, so HangIE logs its
    // warning and stops.
    m_dataInGame.StepComplete() = true;
    // Not the state's: the necklace reaches her after the state is gone.
    std::weak_ptr<const void> life = m_customer ? m_customer->GetNode().LifeToken() : std::weak_ptr<const void>{};
    m_scheduler.Start(HangIE(m_scheduler, m_cache, m_log, m_facade, m_customer, life), m_facade.LifeToken());
}

Sequence PlayProcessState_MakeNecklace::HangIE(SequenceScheduler& scheduler, AssetCache& cache, Logger& log, MakeNecklaceFacade& facade,
                                               ModelView* customer, std::weak_ptr<const void> customerLife) {
    co_await scheduler.Wait(HangDelay);
    // Checked after the wait, since the customer or the rope may have gone in the meantime.
    if (customerLife.expired() || !customer || !customer->M_Model || !customer->M_Model->m_ChestPoint || !facade.View) {
        log.Warning("necklace: the customer or the rope is gone; the necklace is not hung");
        co_return;
    }
    Node& chest = *customer->M_Model->m_ChestPoint;
    ResourceLoader loader(cache);
    Node& back = loader.Load<Prefab>(std::string("resources://") + std::string(BackTemplate))->Instantiate(chest.GetScene(), &chest);
    back.SetLocalPosition(Vec3(0));
    back.SetLocalRotation(Quat(1, 0, 0, 0));
    back.SetLocalScale(Vec3(1));

    Node& ropeParent = facade.View->ropeParent();
    std::vector<Rigidbody*> links;
    ropeParent.GetComponentsInChildren(links, true);
    // The links stop being simulated before the rope is moved, so physics does not drag them away
    // from the pose set below.
    for (Rigidbody* b : links) b->SetKinematic(true);
    for (SinglePearlView* g : facade.PearlOnRope) {
        // Settle comes first: a gem still sliding would otherwise be frozen between links, with
        // its tweens still moving it.
        g->Settle();
        if (Collider* c = g->GetCollider()) c->SetEnabled(false);
        g->Body().SetKinematic(true);
        // Gems become children of the rope before the rope moves, so they are carried to the chest
        // and scaled along with it.
        g->GetNode().SetParent(&ropeParent, true);
    }
    ropeParent.SetParent(&chest, false);
    ropeParent.SetLocalPosition(HangPosition);
    ropeParent.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)) *
                                glm::angleAxis(glm::radians(HangTiltDegrees), Vec3(1, 0, 0)));
    ropeParent.SetLocalScale(Vec3(HangScale));
    log.Info(fmt::format("necklace: {} gems hung on the customer", facade.PearlOnRope.size()));
}

// CloseHint captures this and has to go with the subscriptions; the judge keeps running and tests
// it before calling.
void PlayProcessState_MakeNecklace::Dispose() {
    m_main.Clear();
    m_facade.CloseHint = nullptr;
    m_effect.Create(EffectType::Words, 0.0f);
}
} // namespace atelier
