/*
 * Carries one gem through its states: idle on the table, in the finger, on the rope. A collision
 * with the rope while in the finger hands the gem to the facade together with the link touched; a
 * fixed joint then ties it to a link, and when that joint breaks the gem is back in the finger.
 * Moves along the rope run as a sequence that drops the joint, steps from link to link and joins
 * again at the end. The facade outlives or predeceases the gem, so its life token is tested on
 * destruction.
 */
#include "game/play/necklace/SinglePearlView.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/FixedJoint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/necklace/MakeNecklaceFacade.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_MakeNecklaceSettings.hpp"

#include <cstdlib>

namespace atelier {
SinglePearlView::SinglePearlView(Services services, int length)
    : m_s(services), m_length(length < 1 ? 1 : length), m_facadeLife(services.facade.LifeToken()) {}

// Must be called before the other methods, which use the body and collider without a null test.
void SinglePearlView::Bind(Rigidbody& body, Collider& collider) {
    m_body = &body;
    m_collider = &collider;
}

void SinglePearlView::M_stopBody() {
    m_body->SetVelocity(Vec3(0));
    m_body->SetAngularVelocity(Vec3(0));
}

void SinglePearlView::M_joinLink(int index) {
    Node* link = m_s.facade.Link(index);
    if (!link) return;
    FixedJoint* joint = m_jointLife.expired() ? nullptr : m_joint;
    // A live, unbroken joint is reused and only pointed at the new link; a second one would tie
    // the gem to two links at once.
    if (!joint || joint->IsBroken()) {
        joint = &GetNode().AddComponent<FixedJoint>(m_s.physics);
        m_joint = joint;
        m_jointLife = joint->LifeToken();
    }
    joint->SetConnectedBody(link->GetComponent<Rigidbody>());
    joint->SetMassScale(m_s.settings.JointMassScale);
    joint->SetBreakForce(m_s.settings.JointBreakForce);
}

void SinglePearlView::SetPos(int index) {
    m_nowRopeIndex = index;
    // Placed on the link before joining, so the gem is joined at the link's own pose.
    if (Node* link = m_s.facade.Link(index)) {
        m_body->SetPosition(link->Position());
        m_body->SetRotation(link->Rotation());
    }
    M_joinLink(index);
    m_collider->SetTrigger(true);
    m_body->SetUseGravity(false);
    m_body->SetKinematic(false);
    m_body->SetFreezeRotation(true);
    m_body->SetAngularVelocity(Vec3(0));
    m_s.facade.ResetFixedPos();
    m_s.audio.PlaySound(SnapSound);
    m_s.bus.Publish(Event_PlayVibration{HapticTypes::Success});
}

void SinglePearlView::Move2Pos(int index) {
    // One slide at a time: the old one is cancelled before the new one starts. m_target is kept so
    // that Settle can finish the move early.
    m_slide.Cancel();
    m_target = index;
    m_slide = m_s.scheduler.Start(SlideIE(index), GetNode().LifeToken());
}

Sequence SinglePearlView::SlideIE(int index) {
    m_s.tweens.Kill(&GetNode());
    co_await m_s.scheduler.NextFrame();
    // The old joint has to go before the tweens start, or it would hold the gem to the link it is
    // leaving.
    if (!m_jointLife.expired()) GetNode().DestroyComponent(*m_joint);
    m_joint = nullptr;
    m_jointLife.reset();
    M_stopBody();
    co_await m_s.scheduler.NextFrame();
    const float step = m_s.settings.PearlMoveSpeed;
    // A gem that is not on a link yet (it just tore off) goes straight to its place.
    if (m_nowRopeIndex < 0) m_nowRopeIndex = index;
    // Goes one link at a time, so the gem follows the rope's curve instead of cutting across.
    // PearlMoveSpeed is used as seconds per link: from 8 to 11 takes three steps, through 9 and
    // 10. If a link is missing, the gem stops and is joined at the last one reached.
    while (m_nowRopeIndex != index) {
        const int next = m_nowRopeIndex + (index > m_nowRopeIndex ? 1 : -1);
        Node* link = m_s.facade.Link(next);
        if (!link) break;
        M_stopBody();
        m_s.tweens.Move(GetNode(), link->Position(), step).SetEase(Ease::Linear);
        m_s.tweens.Rotate(GetNode(), link->Rotation(), step).SetEase(Ease::Linear);
        co_await m_s.scheduler.Wait(step);
        m_nowRopeIndex = next;
    }
    M_stopBody();
    // The link's pose is read again because the rope can swing while the last tween runs.
    if (Node* link = m_s.facade.Link(m_nowRopeIndex)) {
        m_body->SetPosition(link->Position());
        m_body->SetRotation(link->Rotation());
    }
    M_joinLink(m_nowRopeIndex);
}

// Jumps to the end of a running slide. Cancelling it also skips its final join, so the caller has
// to hold the gem in place, as HangIE does by making it kinematic and a child of the rope.
void SinglePearlView::Settle() {
    if (!IsSliding()) return;
    m_slide.Cancel();
    m_s.tweens.Kill(&GetNode());
    m_nowRopeIndex = m_target;
    M_stopBody();
    if (Node* link = m_s.facade.Link(m_nowRopeIndex)) {
        m_body->SetPosition(link->Position());
        m_body->SetRotation(link->Rotation());
    }
}

// Undoes the kinematic flag set on touch while leaving the joint and the state alone; the pull is
// measured afresh from here.
void SinglePearlView::Unfreeze() {
    m_collider->SetTrigger(true);
    m_body->SetUseGravity(false);
    m_body->SetKinematic(false);
    m_body->SetFreezeRotation(true);
    m_s.facade.ResetFixedPos();
}

void SinglePearlView::Put() {
    m_collider->SetTrigger(false);
    m_body->SetKinematic(false);
    m_body->SetUseGravity(true);
    m_body->SetConstraints(RigidbodyConstraints::None);
    // -1 means on no link; SlideIE tests for it.
    m_nowRopeIndex = -1;
    mState = State::InIdle;
}

void SinglePearlView::OnCollisionEnter(const Collision& collision) {
    // Only a gem in the finger threads; one lying or rolling about never does.
    if (mState != State::InHand || collision.layer != m_s.layers.Rope || !collision.collider) return;
    Node& link = collision.collider->GetNode();
    // A refused gem stays InHand, so it can try again on a later contact.
    if (!m_s.facade.CanTake(*this)) return;
    // Set before the facade is called, so contacts with neighbouring links do not thread the gem
    // twice.
    mState = State::InRope;
    // The sibling index serves as the link number, so the rope's links must stay in order under
    // their parent.
    m_s.facade.AnalysisAddPos(*this, link.SiblingIndex());
}

void SinglePearlView::OnJointBreak(const JointBreak& info) {
    // A break reported for a joint this gem has already replaced or dropped is ignored.
    if (info.joint != m_joint) return;
    const int sat = m_nowRopeIndex;
    m_joint = nullptr;
    m_jointLife.reset();
    m_slide.Cancel();
    m_s.facade.AnalysisRemovePos(*this);
    m_collider->SetTrigger(false);
    // Kinematic again, because from here Update places the gem at the finger.
    m_body->SetKinematic(true);
    m_body->SetUseGravity(true);
    m_body->SetConstraints(RigidbodyConstraints::None);
    // Off for a moment, so the torn gem does not thread itself again on the link it left.
    m_collider->SetEnabled(false);
    // Drops a timer left from an earlier tear, which would switch the collider back on too soon.
    m_colliderBack.Clear();
    m_colliderBack += m_s.scheduler.Start(ColliderBackIE(), GetNode().LifeToken());
    mState = State::InHand;
    if (Node* link = m_s.facade.Link(sat))
        if (auto* body = link->GetComponent<Rigidbody>())
            // A jolt over one step: the rope shivers where the gem was torn away.
            body->AddForce(Vec3(m_s.random.Range(-1.0f, 1.0f), m_s.random.Range(-1.0f, 1.0f), 0), ForceMode::Force);
    m_nowRopeIndex = -1;
    m_s.bus.Publish(Event_PlayVibration{HapticTypes::Success});
}

void SinglePearlView::OnDestroy() {
    m_slide.Cancel();
    m_colliderBack.Clear();
    // The facade may be destroyed first, and its reference must not be used then.
    if (!m_facadeLife.expired()) m_s.facade.Forget(*this);
}

Sequence SinglePearlView::ColliderBackIE() {
    co_await m_s.scheduler.Wait(ColliderOffAfterTear);
    m_collider->SetEnabled(true);
}
} // namespace atelier
