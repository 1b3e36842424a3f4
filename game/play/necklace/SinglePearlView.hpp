#pragma once
// One gem of the necklace step (behaviour on every "Pearl_n" instance). It lies loose on the table,
// is held by the finger, or sits on the rope on a fixed joint to one link; it slides along the rope
// link by link when the facade makes room or packs the group, and tears off when its joint breaks.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceHandle.hpp"
#include "engine/physics/PhysicsListener.hpp"
#include "engine/scene/Component.hpp"

#include <memory>

namespace atelier {
class AudioPlayer;
class Collider;
class EventBus;
class FixedJoint;
class MakeNecklaceFacade;
class PhysicsWorld;
class Random;
class Rigidbody;
class SequenceScheduler;
class TweenManager;
struct Module_LayerIndex;
struct PlayProcessState_MakeNecklaceSettings;

class SinglePearlView final : public Component, public PhysicsListener {
public:
    enum class State { InIdle = 0, InHand = 1, InRope = 2 };

    static constexpr const char* SnapSound = "项链_AudNor";
    static constexpr float ColliderOffAfterTear = 0.3f;

    struct Services {
        MakeNecklaceFacade& facade;
        const PlayProcessState_MakeNecklaceSettings& settings;
        const Module_LayerIndex& layers;
        PhysicsWorld& physics;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AudioPlayer& audio;
        EventBus& bus;
        Random& random;
    };

    SinglePearlView(Services services, int length);

    int Length() const { return m_length; }
    int NowRopeIndex() const { return m_nowRopeIndex; }
    State GetState() const { return mState; }
    void SetState(State state) { mState = state; }
    Rigidbody& Body() const { return *m_body; }
    // The first collider in the gem's children.
    Collider* GetCollider() const { return m_collider; }
    // A slide along the rope is under way.
    bool IsSliding() const { return m_slide.IsRunning(); }

    // Sits on link `index` at once, joined to it (the snap: sound and vibration).
    void SetPos(int index);
    // Slides link by link to `index`, then joins it there (quietly).
    void Move2Pos(int index);
    // The link a running slide ends on (NowRopeIndex when none runs).
    int TargetIndex() const { return IsSliding() ? m_target : m_nowRopeIndex; }
    // Ends a running slide at once on its last link: the necklace is about to leave the table.
    void Settle();
    // Held while on the rope: pulled against its joint.
    void Unfreeze();
    // Let go off the rope: it drops.
    void Put();

    // The gem's body and collider, once its children have their colliders (the builder calls it).
    void Bind(Rigidbody& body, Collider& collider);

    void OnCollisionEnter(const Collision& collision) override;
    void OnJointBreak(const JointBreak& info) override;

protected:
    void OnDestroy() override;

private:
    Sequence SlideIE(int index);
    Sequence ColliderBackIE();
    void M_joinLink(int index);
    void M_stopBody();

    Services m_s;
    int m_length = 1;
    int m_nowRopeIndex = -1;
    int m_target = -1;
    State mState = State::InIdle;
    Rigidbody* m_body = nullptr;
    Collider* m_collider = nullptr;
    FixedJoint* m_joint = nullptr;
    std::weak_ptr<const void> m_jointLife;
    std::weak_ptr<const void> m_facadeLife;
    SequenceHandle m_slide;
    DisposableBag m_colliderBack;
};
} // namespace atelier
