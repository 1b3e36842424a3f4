// Contact and trigger bookkeeping after each fixed sub-step, joint breaks, and the delivery of the
// collected notifications to PhysicsListener components once the frame's sub-steps are done.
#include "engine/physics/Collider.hpp"
#include "engine/physics/Joint.hpp"
#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsListener.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Node.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace atelier::detail {
namespace {
// Solid contacts count from this separation on (Bullet keeps resting contacts hovering near 0);
// triggers need a real overlap.
constexpr float kTouchDistance = 0.005f;

using PairKey = std::pair<ColliderRec*, ColliderRec*>;

// The velocity a body came in with, before the solver resolved the contact.
Vec3 BodyVelocity(const ColliderRec* c) { return (c->owner && c->owner->body) ? c->owner->stepStartVelocity : Vec3(0); }
} // namespace

// The user index decides what the user pointer is cast to, so the two must be set together.
// Returns null for a body without parts and for an unknown role; callers have to check.
ColliderRec* WorldImpl::ColliderOf(const btCollisionObject* obj, int childIndex) const {
    switch (obj->getUserIndex()) {
    case kRoleStandalone:
    case kRoleTrigger: return static_cast<ColliderRec*>(obj->getUserPointer());
    case kRoleBody: {
        auto* b = static_cast<BodyRec*>(obj->getUserPointer());
        if (!b->compound || b->compound->getNumChildShapes() == 0) return nullptr;
        const int n = b->compound->getNumChildShapes();
        // A mesh child overwrites the child index with its triangle index; with one child there
        // is nothing to tell apart anyway.
        int i = (n == 1 || childIndex < 0 || childIndex >= n) ? 0 : childIndex;
        return static_cast<ColliderRec*>(b->compound->getChildShape(i)->getUserPointer());
    }
    default: return nullptr;
    }
}

namespace {
// Builds the event as self's side sees it. Delivery comes later, so life tokens travel with the
// raw pointers, which may be followed only while their tokens have not expired.
PendingEvent MakeEvent(EventKind kind, ColliderRec* self, ColliderRec* other) {
    PendingEvent e;
    e.kind = kind;
    e.self = self->component;
    e.other = other->component;
    e.selfLife = self->life;
    e.otherLife = other->life;
    if (self->owner) {
        e.selfBody = self->owner->component;
        e.selfBodyLife = self->owner->life;
    }
    Collision& c = e.collision;
    c.thisCollider = self->component;
    c.collider = other->component;
    c.rigidbody = other->owner ? other->owner->component : nullptr;
    c.layer = other->component->GetNode().Layer();
    // Self minus other: a body falling at (0,-5,0) onto a static collider gets (0,-5,0), and the
    // mirrored event gets (0,5,0).
    c.relativeVelocity = BodyVelocity(self) - BodyVelocity(other);
    return e;
}

// One non-kinematic body is enough. Static and kinematic colliders touching each other give no
// collision events.
bool CountsAsCollision(const ColliderRec* a, const ColliderRec* b) {
    return (a->owner && !a->owner->kinematic) || (b->owner && !b->owner->kinematic);
}
} // namespace

// Reduces Bullet's contact points to one TouchInfo per collider pair, then compares those with the
// pairs remembered from earlier sub-steps: a new pair gives Enter, a known one Stay, and a
// remembered one without a touch Exit.
void WorldImpl::CollectContacts() {
    std::map<PairKey, TouchInfo> touches;
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* pm = dispatcher->getManifoldByIndexInternal(m);
        const int n = pm->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = pm->getBody0();
        const btCollisionObject* o1 = pm->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = pm->getContactPoint(k);
            // Colliders are looked up per point, not per manifold, since a body's compound can
            // touch with several of its parts.
            ColliderRec* c0 = ColliderOf(o0, pt.m_index0);
            ColliderRec* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->trigger || c1->trigger;
            // A gap of 0.003 counts as touching for two solid colliders but not when one of them
            // is a trigger.
            if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            if (trigger ? (!c0->owner && !c1->owner) : !CountsAsCollision(c0, c1)) continue;
            // Ordering the key by address makes both orders of a pair land in the same entry, here
            // and in `pairs`.
            const bool swapped = c1 < c0;
            PairKey key = swapped ? PairKey{c1, c0} : PairKey{c0, c1};
            TouchInfo& t = touches[key];
            t.trigger = trigger;
            // Points beyond the array's size are dropped; the pair still counts as touching.
            if (t.forA.contactCount < t.forA.contacts.size()) {
                // Bullet's normal points from object 1 to object 0; ours points at the receiver.
                Vec3 normal = FromBt(pt.m_normalWorldOnB);
                // When the pair is swapped, c1 is the first collider of the key, so a normal of
                // (0,1,0) towards c0 is stored as (0,-1,0).
                t.forA.contacts[t.forA.contactCount++] =
                    ContactPoint{FromBt(pt.getPositionWorldOnB()), swapped ? -normal : normal, pt.getDistance()};
            }
        }
    }
    // Queues the event once for either side. The contacts are stored from the first collider's
    // view, so the second one's copy gets its normals negated. Exits pass no touch and carry no
    // contacts.
    auto emitBoth = [&](EventKind kindA, const PairKey& key, const TouchInfo* touch) {
        PendingEvent ea = MakeEvent(kindA, key.first, key.second);
        PendingEvent eb = MakeEvent(kindA, key.second, key.first);
        if (touch) {
            ea.collision.contacts = touch->forA.contacts;
            ea.collision.contactCount = touch->forA.contactCount;
            eb.collision.contacts = touch->forA.contacts;
            eb.collision.contactCount = touch->forA.contactCount;
            for (std::size_t i = 0; i < eb.collision.contactCount; ++i)
                eb.collision.contacts[i].normal = -eb.collision.contacts[i].normal;
        }
        events.push_back(std::move(ea));
        events.push_back(std::move(eb));
    };
    // Pairs touched below are marked with this number, and those left with an older one have
    // ended. This relies on subSteps changing between two calls.
    const std::uint64_t stamp = subSteps;
    for (auto& [key, touch] : touches) {
        auto it = pairs.find(key);
        const EventKind enter = touch.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
        const EventKind stay = touch.trigger ? EventKind::TriggerStay : EventKind::CollisionStay;
        if (it == pairs.end()) {
            pairs[key] = PairState{touch.trigger, stamp};
            emitBoth(enter, key, &touch);
        } else if (it->second.trigger != touch.trigger) {
            // The pair went from trigger to solid or back. The old kind is closed before the new
            // one opens, so listeners see matching Enter and Exit calls.
            emitBoth(it->second.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, key, nullptr);
            it->second = PairState{touch.trigger, stamp};
            emitBoth(enter, key, &touch);
        } else {
            it->second.lastSeen = stamp;
            emitBoth(stay, key, &touch);
        }
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.lastSeen != stamp) {
            emitBoth(it->second.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, it->first, nullptr);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
}

// Ends the collider's pairs at once. Erasing them keeps CollectContacts from sending a second Exit
// and leaves no key pointing at a record that may go away.
void WorldImpl::QueueExitsFor(ColliderRec* rec) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == rec || it->first.second == rec) {
            EventKind kind = it->second.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
            events.push_back(MakeEvent(kind, it->first.first, it->first.second));
            events.push_back(MakeEvent(kind, it->first.second, it->first.first));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
}

void WorldImpl::CheckJointBreaks() {
    for (auto& up : joints) {
        JointRec& j = *up;
        if (!j.constraint) continue;
        j.lastForce = FromBt(j.feedback->m_appliedForceBodyA);
        j.lastTorque = FromBt(j.feedback->m_appliedTorqueBodyA);
        Joint& jc = *j.component;
        float force = glm::length(j.lastForce), torque = glm::length(j.lastTorque);
        // The limit itself still holds: with a break force of 100, a force of 100 stays and 100.5
        // breaks. The default limit of infinity cannot be exceeded.
        if (!(force > jc.BreakForce()) && !(torque > jc.BreakTorque())) continue;
        jc.m_broken = true;
        // The constraint goes now, so later sub-steps of this frame run without it. Clearing dirty
        // also withdraws a pending rebuild.
        DropConstraint(j);
        j.dirty = false;
        PendingEvent e;
        e.kind = EventKind::JointBreak;
        e.joint = &jc;
        e.jointLife = j.life;
        e.jointBreak = JointBreak{&jc, force, torque};
        events.push_back(std::move(e));
        jc.GetNode().DestroyComponent(jc);
    }
}

namespace {
// Calls fn on every active listener of the node; `alive` is checked before each call, so a handler
// may destroy anything, the receiver included.
template <class Alive, class Fn> void DeliverTo(Node& node, Alive&& alive, Fn&& fn) {
    struct Target {
        Component* component;
        PhysicsListener* listener;
        std::weak_ptr<const void> life;
    };
    // Targets are gathered before the first call because a handler may add or remove components
    // and so invalidate the iteration over the node.
    std::vector<Target> targets;
    for (auto& c : node.Components())
        if (auto* l = dynamic_cast<PhysicsListener*>(c.get()); l && c->IsActiveAndEnabled())
            targets.push_back({c.get(), l, c->LifeToken()});
    for (auto& t : targets) {
        // The life token has to be tested first; the component pointer may dangle once it has
        // expired.
        if (t.life.expired() || !alive() || !t.component->IsActiveAndEnabled()) continue;
        fn(*t.listener);
    }
}

void Call(PhysicsListener& l, const PendingEvent& e) {
    switch (e.kind) {
    case EventKind::TriggerEnter: l.OnTriggerEnter(*e.other); break;
    case EventKind::TriggerStay: l.OnTriggerStay(*e.other); break;
    case EventKind::TriggerExit: l.OnTriggerExit(*e.other); break;
    case EventKind::CollisionEnter: l.OnCollisionEnter(e.collision); break;
    case EventKind::CollisionStay: l.OnCollisionStay(e.collision); break;
    case EventKind::CollisionExit: l.OnCollisionExit(e.collision); break;
    case EventKind::JointBreak: l.OnJointBreak(e.jointBreak); break;
    }
}
} // namespace

void WorldImpl::Deliver() {
    delivering = true;
    // Clears the flag on leaving the scope, also when a handler throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{delivering};
    // Handlers may cause new events. Those go into the emptied member and wait for the next
    // delivery, while this loop walks its own list.
    auto list = std::move(events);
    events.clear();
    for (const PendingEvent& e : list) {
        if (e.kind == EventKind::JointBreak) {
            if (e.jointLife.expired()) continue;
            DeliverTo(e.joint->GetNode(), [&] { return !e.jointLife.expired(); }, [&](PhysicsListener& l) { Call(l, e); });
            continue;
        }
        // An Exit can come from a collider that was just disabled, so requiring registration there
        // would swallow it.
        const bool needsBoth = e.kind != EventKind::TriggerExit && e.kind != EventKind::CollisionExit;
        auto alive = [&] {
            if (e.selfLife.expired() || e.otherLife.expired()) return false;
            return !needsBoth || (e.self->IsRegistered() && e.other->IsRegistered());
        };
        if (!alive()) continue;
        Node& own = e.self->GetNode();
        DeliverTo(own, alive, [&](PhysicsListener& l) { Call(l, e); });
        // The body's node is told too, unless it is the collider's own node, whose listeners would
        // then be called twice. The checks are repeated because the handlers just called may have
        // destroyed something, and they must precede GetNode.
        if (e.selfBody && !e.selfBodyLife.expired() && alive() && &e.selfBody->GetNode() != &own)
            DeliverTo(e.selfBody->GetNode(), alive, [&](PhysicsListener& l) { Call(l, e); });
    }
}
} // namespace atelier::detail
