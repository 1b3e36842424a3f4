// The physics world: the Bullet objects, registration of the components' records, and the frame
// step (accumulator, fixed sub-steps, pose write-back, delivery).
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Joint.hpp"
#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Node.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace detail {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// Bullet orders a quaternion x, y, z, w, while this Quat constructor takes w first, so Bullet's
// identity (0, 0, 0, 1) becomes Quat(1, 0, 0, 0). Swapping the order would still compile and give
// wrong rotations.
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform MakeTransform(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Defined here, after the Bullet header, so the smart pointers in the records are destroyed where
// the Bullet types are complete.
MeshData::MeshData() = default;
MeshData::~MeshData() = default;
ColliderRec::ColliderRec() = default;
ColliderRec::~ColliderRec() = default;
BodyRec::BodyRec() = default;
BodyRec::~BodyRec() = default;
JointRec::JointRec() = default;
JointRec::~JointRec() = default;

// Decides which broadphase pairs are worth a narrow-phase test: never two static colliders or two
// parts of one body; triggers need a body on one side; solid contacts need a non-kinematic body.
class PairFilter : public btOverlapFilterCallback {
public:
    // A pair refused here gets no contact points at all. Example: a kinematic lift against a
    // static floor has one body but neither side is dynamic, so it is refused, while the same lift
    // against a static trigger passes at the trigger test.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Side a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
        Side b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a.known || !b.known) return false;
        if (a.body && a.body == b.body) return false;
        if (!a.body && !b.body) return false;
        // This must come before the dynamic test, otherwise a kinematic body would go unnoticed by
        // triggers.
        if (a.trigger || b.trigger) return true;
        return a.dynamic || b.dynamic;
    }

private:
    struct Side {
        bool known = false;
        const BodyRec* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
    };
    // The user index tells which record type the untyped user pointer refers to, so both must be
    // set together before an object enters the world. An object with any other index stays
    // unknown, and its pairs are refused.
    static Side Describe(const btCollisionObject* o) {
        Side s;
        switch (o->getUserIndex()) {
        case kRoleStandalone: {
            auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
            s.known = true;
            s.trigger = c->trigger;
            break;
        }
        case kRoleTrigger: {
            auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
            s.known = true;
            s.trigger = true;
            // The owner makes the trigger count as part of its body, so it ignores that body's own
            // solid shapes. A null owner leaves it a static trigger.
            s.body = c->owner;
            break;
        }
        case kRoleBody: {
            auto* b = static_cast<const BodyRec*>(o->getUserPointer());
            s.known = true;
            s.body = b;
            s.dynamic = !b->kinematic;
            break;
        }
        default: break;
        }
        return s;
    }
};

// Bullet's solver warm-starts contacts but starts every joint from zero impulse each step, so a
// long loaded chain (a rope with gems) never converges and stretches. This one starts each joint
// row from its full impulse of the previous step (rows are matched by count; a joint whose limits
// switched rows on or off starts cold for that step).
class WarmJointSolver : public btSequentialImpulseConstraintSolver {
protected:
    // Bullet initialises the user pointer of a constraint to -1, not null, so a constraint nobody
    // tagged has to be recognised by that value before the cast.
    static JointRec* RecOf(btTypedConstraint* c) {
        void* p = c->getUserConstraintPtr();
        return p == reinterpret_cast<void*>(-1) ? nullptr : static_cast<JointRec*>(p);
    }

    // The base call must come first, because it builds the rows and sets their impulses to zero.
    // The rows of all joints lie one after another in a shared pool, in the order of the
    // constraints, so the running offset finds each joint's share: joints with 3, 0 and 6 rows
    // start at 0, 3 and 3.
    void convertJoints(btTypedConstraint** constraints, int count, const btContactSolverInfo& info) override {
        btSequentialImpulseConstraintSolver::convertJoints(constraints, count, info);
        int row = 0;
        for (int i = 0; i < count; ++i) {
            const int rows = m_tmpConstraintSizesPool[i].m_numConstraintRows;
            JointRec* rec = RecOf(constraints[i]);
            // A joint that was never solved has an empty list, so the sizes differ and it starts
            // cold.
            if (rec && rows > 0 && rec->warmImpulses.size() == static_cast<std::size_t>(rows)) {
                for (int k = 0; k < rows; ++k) {
                    btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[row + k];
                    // The limits may have changed since the last step, and the solver expects the
                    // accumulated impulse to lie within the row's current range.
                    btScalar impulse = std::clamp(rec->warmImpulses[static_cast<std::size_t>(k)],
                                                  c.m_lowerLimit, c.m_upperLimit);
                    c.m_appliedImpulse = impulse;
                    btSolverBody& a = m_tmpSolverBodyPool[c.m_solverBodyIdA];
                    btSolverBody& b = m_tmpSolverBodyPool[c.m_solverBodyIdB];
                    // The solver only applies the change against m_appliedImpulse, so the starting
                    // impulse has to reach both bodies' velocities here too. Otherwise it would be
                    // counted as delivered without having moved anything.
                    a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA, impulse);
                    b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass(), c.m_angularComponentB, impulse);
                }
            }
            // The offset advances for skipped joints as well, or the later joints would write into
            // the wrong rows.
            row += rows;
        }
    }

    // Saves each joint row's final impulse for the next convertJoints. This has to happen before
    // the base call, which empties the row pools.
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int count, const btContactSolverInfo& info) override {
        JointRec* last = nullptr;
        for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
            const btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[i];
            // For joint rows Bullet keeps the constraint itself in m_originalContactPoint, despite
            // the field's name.
            JointRec* rec = RecOf(static_cast<btTypedConstraint*>(c.m_originalContactPoint));
            if (!rec) continue;
            // The rows of one joint are adjacent, so a change of record marks its first row, and
            // the old list is cleared just once before the new impulses are appended.
            if (rec != last) rec->warmImpulses.clear();
            last = rec;
            rec->warmImpulses.push_back(c.m_appliedImpulse);
        }
        return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, count, info);
    }
};

// Runs the solver with the joints' mass scales applied to the bodies they hold.
class AtelierDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    AtelierDynamicsWorld(WorldImpl& owner, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                         btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), m_owner(owner) {}

protected:
    // The scales are switched on for the solver alone. Bullet's collision detection runs before
    // this call and its integration of the poses after it, both outside the scaled stretch.
    void solveConstraints(btContactSolverInfo& info) override {
        m_owner.ApplyMassScales(true);
        btDiscreteDynamicsWorld::solveConstraints(info);
        m_owner.ApplyMassScales(false);
    }

private:
    WorldImpl& m_owner;
};

WorldImpl::WorldImpl(const PhysicsSettings& s) : settings(s) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<WarmJointSolver>();
    filter = std::make_unique<PairFilter>();
    // The world keeps raw pointers to the parts made above, so they must exist first and outlive
    // it. It also keeps a reference to this object, which it first uses when solving.
    world = std::make_unique<AtelierDynamicsWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(),
                                                   config.get());
    dyn = world.get();
    // With a callback set, Bullet asks it instead of comparing the proxies' group and mask bits,
    // so PairFilter alone decides on broadphase pairs.
    dyn->getPairCache()->setOverlapFilterCallback(filter.get());
    dyn->setGravity(ToBt(settings.gravity));
    dyn->getSolverInfo().m_numIterations = settings.solverIterations;
}

WorldImpl::~WorldImpl() {
    // Components that outlive the world forget their records; then Bullet objects leave the world
    // before it goes.
    for (auto& j : joints) {
        // An expired life token means the component is already gone, and its pointer must not be
        // followed.
        if (!j->life.expired()) j->component->m_rec = nullptr;
        // Constraints leave before the bodies because they refer to them.
        if (j->constraint) dyn->removeConstraint(j->constraint.get());
    }
    for (auto& c : colliders) {
        if (!c->life.expired()) c->component->m_rec = nullptr;
        if (c->object && c->objectInWorld) dyn->removeCollisionObject(c->object.get());
    }
    for (auto& b : bodies) {
        if (!b->life.expired()) b->component->m_rec = nullptr;
        if (b->body && b->inWorld) dyn->removeRigidBody(b->body.get());
    }
    joints.clear();
    for (auto& b : bodies) b->colliders.clear();
    bodies.clear();
    colliders.clear();
    // Reset by hand while the dispatcher, broadphase and solver still exist, since the world holds
    // raw pointers to them.
    world.reset();
}

// Only lists the record and marks the topology dirty. The returned pointer stays valid as the
// vector grows, because each record has its own heap allocation, and ends with RemoveCollider.
ColliderRec* WorldImpl::AddCollider(Collider& c) {
    auto rec = std::make_unique<ColliderRec>();
    rec->component = &c;
    rec->life = c.LifeToken();
    ColliderRec* raw = rec.get();
    colliders.push_back(std::move(rec));
    topologyDirty = true;
    return raw;
}

// Queuing the exits and detaching both need the record, so erasing it, which frees it, comes last.
// The caller's pointer dangles afterwards.
void WorldImpl::RemoveCollider(ColliderRec* rec) {
    QueueExitsFor(rec);
    DetachCollider(*rec);
    std::erase_if(colliders, [rec](const auto& p) { return p.get() == rec; });
}

BodyRec* WorldImpl::AddBody(Rigidbody& b) {
    const Node& node = b.GetNode();
    // One body per node. The check runs before anything is stored, so a throw leaves the world
    // unchanged.
    if (bodyByNode.count(&node))
        throw std::logic_error("physics: node '" + node.Path() + "' already has a rigid body");
    auto rec = std::make_unique<BodyRec>();
    rec->component = &b;
    rec->life = b.LifeToken();
    rec->node = &b.GetNode();
    BodyRec* raw = rec.get();
    bodies.push_back(std::move(rec));
    bodyByNode[&node] = raw;
    topologyDirty = true;
    return raw;
}

// Takes the body out from the outside in: constraints that hold it, then its colliders, then the
// Bullet body, then the record. Joint and collider records survive, because their components still
// own them.
void WorldImpl::RemoveBody(BodyRec* rec) {
    for (auto& j : joints)
        if (j->a == rec || j->b == rec) DropConstraint(*j);
    // The loop runs over a copy, so a detach that edits the body's own list cannot upset the
    // iteration.
    auto attached = rec->colliders;
    for (ColliderRec* c : attached) DetachCollider(*c);
    if (rec->body && rec->inWorld) dyn->removeRigidBody(rec->body.get());
    bodyByNode.erase(rec->node);
    std::erase_if(bodies, [rec](const auto& p) { return p.get() == rec; });
    topologyDirty = true;
}

JointRec* WorldImpl::AddJoint(Joint& j) {
    auto rec = std::make_unique<JointRec>();
    rec->component = &j;
    rec->life = j.LifeToken();
    JointRec* raw = rec.get();
    joints.push_back(std::move(rec));
    return raw;
}

void WorldImpl::RemoveJoint(JointRec* rec) {
    DropConstraint(*rec);
    std::erase_if(joints, [rec](const auto& p) { return p.get() == rec; });
}

// Leaves the joint record registered but unbound and marked dirty. The constraint must leave the
// world before it is freed. A record without a constraint is accepted and just reset.
void WorldImpl::DropConstraint(JointRec& j) {
    if (j.constraint) {
        dyn->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = j.b = nullptr;
    j.dirty = true;
}

// Example with a fixed step of 1/60 s and an empty accumulator: dt = 0.04 runs two sub-steps and
// leaves about 0.0067 s, so alpha is about 0.4. A dt of 0 is allowed and still syncs, writes poses
// and delivers.
int WorldImpl::Step(float dt) {
    if (stepping || delivering)
        throw std::logic_error("physics: Step called from inside a step or a physics notification");
    if (!std::isfinite(dt) || dt < 0)
        throw std::invalid_argument("physics: Step needs a finite dt >= 0, got " + std::to_string(dt));
    stepping = true;
    // Clears the flag if anything below throws. Without it, one exception would make every later
    // Step fail the entry check.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{stepping};

    Sync();
    const double fixed = settings.fixedTimeStep;
    accumulator += dt;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the accumulator just under a full
    // step. The subtraction can then end slightly below zero, which is corrected after the loop.
    while (accumulator + 1e-9 >= fixed && steps < settings.maxSubSteps) {
        for (auto& up : bodies) {
            BodyRec& b = *up;
            if (!b.body) continue;
            // The previous and current poses are the two ends of the interpolation, so they shift
            // once per sub-step, not once per frame.
            b.prev = b.curr;
            b.stepStartVelocity = FromBt(b.body->getLinearVelocity());
            if (b.kinematic) b.stepStartVelocity = Vec3(0);
            if (b.kinematic && (b.hasMovePosition || b.hasMoveRotation)) {
                Pose target = b.curr;
                if (b.hasMovePosition) target.position = b.movePosition;
                if (b.hasMoveRotation) target.rotation = b.moveRotation;
                b.body->setWorldTransform(MakeTransform(target.position, target.rotation));
                // Velocity implied by the move: 0.1 units within 1/60 s gives 6 units per second.
                // A kinematic body without a requested position keeps zero.
                b.stepStartVelocity = static_cast<float>(1 / fixed) * (target.position - b.curr.position);
            }
            // A move request lasts for one sub-step. Later sub-steps of the same frame find the
            // body resting at its target.
            b.hasMovePosition = b.hasMoveRotation = false;
            if (!b.kinematic) {
                if (b.pendingForce != Vec3(0)) b.body->applyCentralForce(ToBt(b.pendingForce));
                if (b.pendingTorque != Vec3(0)) b.body->applyTorque(ToBt(b.pendingTorque));
            }
            // Forces act in the first sub-step only, however many the frame runs. If none runs,
            // they stay pending for a later Step.
            b.pendingForce = b.pendingTorque = Vec3(0);
        }
        // Old loads are wiped so a joint that is not solved in this sub-step does not keep the
        // previous one's values.
        for (auto& j : joints)
            if (j->feedback) *j->feedback = btJointFeedback{};
        // Collision detection runs at the poses the bodies start the step with: put the triggers
        // that ride on bodies there too.
        UpdateAttachedTriggers();
        // With zero as its sub-step limit, Bullet takes one step of exactly the given length and
        // skips its own accumulator, leaving the subdivision to this loop.
        dyn->stepSimulation(static_cast<btScalar>(fixed), 0, static_cast<btScalar>(fixed));
        ++subSteps;
        for (auto& up : bodies) {
            BodyRec& b = *up;
            if (!b.body) continue;
            if (!b.kinematic) {
                // Drag as a per-second damping that stays stable for any value.
                float drag = b.component->Drag(), angular = b.component->AngularDrag();
                // Dividing never flips the direction. At 1/60 s a drag of 2 keeps about 97% of the
                // speed and a drag of 600 keeps 1/11, where multiplying by 1 - drag * dt would
                // give -9.
                if (drag > 0) b.body->setLinearVelocity(b.body->getLinearVelocity() / (1 + drag * fixed));
                if (angular > 0) b.body->setAngularVelocity(b.body->getAngularVelocity() / (1 + angular * fixed));
            }
            b.curr = BodyPose(b);
        }
        // Contacts and breaks are gathered per sub-step but delivered once after the loop, so no
        // listener changes the world between sub-steps.
        CollectContacts();
        CheckJointBreaks();
        accumulator -= fixed;
        ++steps;
    }
    if (steps > 0) UpdateAttachedTriggers(); // queries until the next step see them where their bodies are
    // Example with 1/60 s and five sub-steps: dt = 0.51 leaves about 0.427 s, and the remainder
    // keeps 0.01 s, so alpha becomes 0.6 and not a clamped 1.
    if (accumulator >= fixed) accumulator = std::fmod(accumulator, fixed); // hitch: drop the backlog
    if (accumulator < 0) accumulator = 0;
    alpha = static_cast<float>(std::clamp(accumulator / fixed, 0.0, 1.0));
    WritePoses();
    // Cleared before delivery because the simulation is done by then. Step calls made from a
    // notification are checked through the separate delivering flag.
    stepping = false;
    Deliver();
    return steps;
}
} // namespace detail

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) {
    // Written as a negated comparison because NaN fails every comparison and would slip past a
    // test for <= 0. Infinity is caught by the second half.
    if (!(settings.fixedTimeStep > 0) || !std::isfinite(settings.fixedTimeStep))
        throw std::invalid_argument("physics: fixed time step must be positive, got " +
                                    std::to_string(settings.fixedTimeStep));
    if (settings.maxSubSteps < 1)
        throw std::invalid_argument("physics: max sub-steps must be at least 1, got " +
                                    std::to_string(settings.maxSubSteps));
    m_impl = std::make_unique<detail::WorldImpl>(settings);
}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::Gravity() const { return m_impl->settings.gravity; }
void PhysicsWorld::SetGravity(const Vec3& gravity) {
    m_impl->settings.gravity = gravity;
    // Bullet passes the new value on to its bodies but skips those flagged
    // BT_DISABLE_WORLD_GRAVITY, the flag Rigidbody::SetUseGravity(false) sets.
    m_impl->dyn->setGravity(detail::ToBt(gravity));
}
float PhysicsWorld::FixedTimeStep() const { return m_impl->settings.fixedTimeStep; }
void PhysicsWorld::SetFixedTimeStep(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds))
        throw std::invalid_argument("physics: fixed time step must be positive, got " + std::to_string(seconds));
    // The accumulator holds seconds, not steps, so leftover time carries over unchanged, and alpha
    // is recomputed at the next Step.
    m_impl->settings.fixedTimeStep = seconds;
}
int PhysicsWorld::MaxSubSteps() const { return m_impl->settings.maxSubSteps; }
void PhysicsWorld::SetMaxSubSteps(int steps) {
    if (steps < 1) throw std::invalid_argument("physics: max sub-steps must be at least 1, got " + std::to_string(steps));
    m_impl->settings.maxSubSteps = steps;
}
int PhysicsWorld::SolverIterations() const { return m_impl->settings.solverIterations; }
void PhysicsWorld::SetSolverIterations(int iterations) {
    if (iterations < 1)
        throw std::invalid_argument("physics: solver iterations must be at least 1, got " + std::to_string(iterations));
    m_impl->settings.solverIterations = iterations;
    // Bullet has its own copy of the count, so both must be updated for the getter to match what
    // the solver runs.
    m_impl->dyn->getSolverInfo().m_numIterations = iterations;
}

int PhysicsWorld::Step(float dt) { return m_impl->Step(dt); }
float PhysicsWorld::InterpolationAlpha() const { return m_impl->alpha; }
std::uint64_t PhysicsWorld::SubStepCount() const { return m_impl->subSteps; }
void PhysicsWorld::SyncTransforms() { m_impl->Sync(); }
std::size_t PhysicsWorld::ColliderCount() const { return m_impl->colliders.size(); }
std::size_t PhysicsWorld::BodyCount() const { return m_impl->bodies.size(); }
std::size_t PhysicsWorld::ActiveJointCount() const {
    // Joint records stay listed without a constraint, for instance after their body was removed,
    // so the size of the list would overstate the active joints.
    return static_cast<std::size_t>(
        std::count_if(m_impl->joints.begin(), m_impl->joints.end(), [](const auto& j) { return j->constraint != nullptr; }));
}
} // namespace atelier
