// Keeping the simulation in step with the scene: colliders follow their nodes, bodies are built
// from the colliders below them and teleported when game code moved their node, joints enter the
// simulation once both bodies are there; after the sub-steps the bodies write their poses back.
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/Joint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Node.hpp"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

namespace atelier::detail {
namespace {
// Floor for half extents, radii and scales, so a box of size zero or a node flattened on one axis
// still gets a shape with some thickness.
constexpr float kMinExtent = 1e-4f;
constexpr float kScaleTolerance = 1e-5f;
constexpr float kPoseTolerance = 1e-6f;
constexpr float kJointErp = 0.1f;

// Offset of the shape from its node, in unscaled node space; a mesh has none because its vertices
// already carry their positions.
Vec3 CenterOf(const Collider& c) {
    switch (c.Kind()) {
    case ColliderKind::Box: return static_cast<const BoxCollider&>(c).Center();
    case ColliderKind::Sphere: return static_cast<const SphereCollider&>(c).Center();
    case ColliderKind::Mesh: return Vec3(0);
    }
    return Vec3(0);
}

// The tolerance is absolute up to a scale of 1 and grows with it above that: at 100 a difference
// of 0.001 passes, at 0.5 one of 0.00001. Signs count, so mirroring a node is a change of scale.
bool SameScale(const Vec3& a, const Vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(kScaleTolerance) * glm::max(glm::abs(a), Vec3(1))));
}

// The outer abs on the dot product is there because q and -q are the same rotation. A dot within
// 1e-6 of 1 allows about 0.16 degrees of turn, so smaller rotations count as no change.
bool SamePose(const Pose& a, const Pose& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), Vec3(kPoseTolerance))) &&
           std::abs(std::abs(glm::dot(a.rotation, b.rotation)) - 1.0f) <= kPoseTolerance;
}

// Solves parent * result = child for poses without scale. With the parent at (1,0,0) turned 90
// degrees about Y and the child at (1,0,-1), the result has position (1,0,0).
Pose Relative(const Pose& parent, const Pose& child) {
    Quat inv = glm::inverse(parent.rotation);
    return {inv * (child.position - parent.position), glm::normalize(inv * child.rotation)};
}

btTransform ToTransform(const Pose& p) { return MakeTransform(p.position, p.rotation); }

Pose FromTransform(const btTransform& t) { return {FromBt(t.getOrigin()), glm::normalize(FromBt(t.getRotation()))}; }

// Counts ancestors, so a root is 0 and a child is one deeper than its parent; WritePoses sorts by
// this.
int Depth(const Node& n) {
    int d = 0;
    for (const Node* p = n.Parent(); p; p = p->Parent()) ++d;
    return d;
}
} // namespace

Pose WorldImpl::NodePose(const Node& n) { return {n.Position(), n.Rotation()}; }

Pose WorldImpl::BodyPose(const BodyRec& b) const { return FromTransform(b.body->getWorldTransform()); }

// The nearest body wins, starting with the node itself, so a body nested under another keeps its
// own colliders. Null means the collider stands alone as a static object.
BodyRec* WorldImpl::FindOwner(const Node& n) const {
    if (bodyByNode.empty()) return nullptr;
    for (const Node* p = &n; p; p = p->Parent()) {
        auto it = bodyByNode.find(p);
        if (it != bodyByNode.end()) return it->second;
    }
    return nullptr;
}

// Takes a collider out of the world and off its body but keeps c.shape, which can be used again if
// the scale still fits. The object leaves the world before it is freed because the world holds a
// bare pointer to it.
void WorldImpl::DetachCollider(ColliderRec& c) {
    if (c.object) {
        if (c.objectInWorld) dyn->removeCollisionObject(c.object.get());
        c.objectInWorld = false;
        c.object.reset();
    }
    if (c.owner) {
        BodyRec& b = *c.owner;
        std::erase(b.colliders, &c);
        // The compound must never point at a shape that is about to go.
        if (c.childIndex >= 0 && b.compound && c.shape) b.compound->removeChildShape(c.shape.get());
        // Removing a child shape can move another child into its slot, so the siblings' childIndex
        // values are not to be relied on until RebuildBody numbers them afresh. PlaceCollider
        // stops at this flag before it uses an index.
        b.rebuild = true;
        c.owner = nullptr;
    }
    c.childIndex = -1;
}

// Replaces c.shape, which frees the old one, so no object in the world and no compound may still
// use it. PlaceCollider takes the standalone object out first, and RebuildBody drops the compound
// and the trigger object first.
void WorldImpl::BuildShape(ColliderRec& c, const Vec3& scale) {
    const Collider& col = *c.component;
    Vec3 s = glm::abs(scale);
    std::unique_ptr<btCollisionShape> shape;
    switch (col.Kind()) {
    case ColliderKind::Box: {
        // Bullet boxes take half extents: size 2 at scale 3 gives 3. The abs calls let negative
        // sizes and mirrored scales give the same box.
        Vec3 half = glm::max(glm::abs(static_cast<const BoxCollider&>(col).Size()) * s * 0.5f, Vec3(kMinExtent));
        shape = std::make_unique<btBoxShape>(ToBt(half));
        break;
    }
    case ColliderKind::Sphere: {
        // A Bullet sphere cannot become an ellipsoid, so the largest axis decides: radius 0.5 at
        // scale (1,2,3) gives 1.5.
        float r = static_cast<const SphereCollider&>(col).Radius() * std::max({s.x, s.y, s.z});
        shape = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
        break;
    }
    case ColliderKind::Mesh: {
        auto& mc = static_cast<const MeshCollider&>(col);
        const auto& data = mc.Data();
        if (!data || data->TriangleCount() == 0 || data->positions.empty()) {
            // A mesh without triangles still gets a shape, so c.shape is non-null after this
            // method and Sync does not come back to build it on each pass.
            shape = std::make_unique<btEmptyShape>();
        } else if (mc.IsConvex()) {
            // The positions are handed to Bullet as raw scalars, which holds only while Vec3 is
            // three tightly packed btScalars; a double-precision Bullet would stop here.
            static_assert(sizeof(Vec3) == 3 * sizeof(btScalar), "vertex layout must match btScalar triples");
            auto hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(data->positions.data()),
                                                            static_cast<int>(data->positions.size()), sizeof(Vec3));
            hull->optimizeConvexHull();
            hull->setLocalScaling(ToBt(glm::max(s, Vec3(kMinExtent))));
            // Bullet's default margin (4 cm) would swell a gem-sized hull: keep it to a tenth of
            // the hull's thinnest half extent.
            hull->setMargin(0);
            // The cached box includes the margin, so it is recomputed with margin 0 to measure the
            // bare hull, and again below once the final margin is set.
            hull->recalcLocalAabb();
            btVector3 mn, mx;
            hull->getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 half = (mx - mn) * btScalar(0.5);
            btScalar thinnest = std::max(std::min({half.x(), half.y(), half.z()}), btScalar(kMinExtent));
            // A thinnest half extent of 0.05 gives a margin of 0.005; from 0.4 upwards the cap of
            // 0.04 applies.
            hull->setMargin(std::min(btScalar(0.04), btScalar(0.1) * thinnest));
            hull->recalcLocalAabb();
            shape = std::move(hull);
        } else {
            // The BVH is built once, unscaled, and kept in the mesh data, so colliders with the
            // same data share it and each adds just a scaled wrapper. It points into the index and
            // position arrays, which must stay in place as long as it lives.
            if (!data->bvh) {
                data->triangles = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(data->TriangleCount()), data->indices.data(), 3 * static_cast<int>(sizeof(int)),
                    static_cast<int>(data->positions.size()), reinterpret_cast<btScalar*>(data->positions.data()),
                    static_cast<int>(sizeof(Vec3)));
                data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->triangles.get(), true, true);
            }
            // Unlike the other shapes, the triangle mesh keeps the sign of the scale, so a
            // mirrored node mirrors its triangles. Components too close to zero become
            // +kMinExtent, whatever their sign.
            Vec3 signedScale = scale;
            for (int i = 0; i < 3; ++i)
                if (std::abs(signedScale[i]) < kMinExtent) signedScale[i] = kMinExtent;
            shape = std::make_unique<btScaledBvhTriangleMeshShape>(data->bvh.get(), ToBt(signedScale));
        }
        break;
    }
    }
    // A child of a compound has no collision object of its own, so this pointer is the way back
    // from a shape to its collider record.
    shape->setUserPointer(&c);
    // The old shape is freed here, before the record of the mesh it may point into is replaced on
    // the next line.
    c.shape = std::move(shape);
    c.meshData = col.Kind() == ColliderKind::Mesh ? static_cast<const MeshCollider&>(col).Data() : nullptr;
    // Stored as given, with signs and without the floor, because SameScale compares it with the
    // node's raw scale.
    c.appliedScale = scale;
    c.shapeDirty = false;
}

// Places a collider from its node; flags shape rebuilds when the scale changed.
void WorldImpl::PlaceCollider(ColliderRec& c, bool force) {
    const Node& n = c.component->GetNode();
    Vec3 scale = n.LossyScale();
    if (!SameScale(scale, c.appliedScale)) c.shapeDirty = true;
    Pose np = NodePose(n);
    // Scale first, then rotation: a center of (1,0,0) at scale 2 ends up two units along the
    // node's own X axis.
    Vec3 offset = np.rotation * (CenterOf(*c.component) * scale);
    Pose world{np.position + offset, np.rotation};
    if (!c.owner) {
        // Without an owner, a new shape or a changed trigger state takes the object out of the
        // world and adds it again; a plain move takes the cheaper branch below.
        if (c.shapeDirty || !c.object || c.component->IsTrigger() != c.trigger) {
            if (c.object && c.objectInWorld) dyn->removeCollisionObject(c.object.get());
            c.objectInWorld = false;
            BuildShape(c, scale);
            c.trigger = c.component->IsTrigger();
            if (!c.object) c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(c.shape.get());
            c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                        (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            c.object->setUserIndex(kRoleStandalone);
            c.object->setUserPointer(&c);
            c.object->setWorldTransform(ToTransform(world));
            // The mask leaves out the static group, so standalone colliders are not paired with
            // each other.
            dyn->addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            c.objectInWorld = true;
        } else {
            c.object->setWorldTransform(ToTransform(world));
            dyn->updateSingleAabb(c.object.get());
        }
        return;
    }
    BodyRec& b = *c.owner;
    // On the body's own node the offset is just the scaled center with no rotation, which avoids
    // the rounding of a trip through world space.
    Pose rel = (b.node == &n) ? Pose{CenterOf(*c.component) * scale, Quat(1, 0, 0, 0)} : Relative(NodePose(*b.node), world);
    if (c.shapeDirty || c.component->IsTrigger() != c.trigger) {
        // The shape is not replaced here because the compound still points at it. RebuildBody does
        // that after letting go of the compound.
        b.rebuild = true;
        c.rel = rel;
        return;
    }
    // When a collider has travelled along with its body, its relative pose comes out the same and
    // the compound is left alone.
    if (!force && SamePose(rel, c.rel)) return;
    c.rel = rel;
    // RebuildBody calls this with force while the flag is still set, so the call refreshes c.rel
    // and goes no further; the compound it is filling takes the pose from there.
    if (b.rebuild) return;
    if (c.childIndex >= 0 && b.compound && c.childIndex < b.compound->getNumChildShapes()) {
        b.compound->updateChildTransform(c.childIndex, ToTransform(rel), true);
        if (b.inWorld) dyn->updateSingleAabb(b.body.get());
    }
}

// Builds a new compound and sets mass, flags and constraints from the component, with the body out
// of the world meanwhile. The btRigidBody itself is kept, so pose and velocity carry over and
// constraints that refer to it stay valid.
void WorldImpl::RebuildBody(BodyRec& b) {
    Rigidbody& rb = *b.component;
    if (b.inWorld) dyn->removeRigidBody(b.body.get());
    b.inWorld = false;
    // The body is switched to the empty shape before the compound is freed, so it does not point
    // at a deleted shape in between.
    b.body->setCollisionShape(b.empty.get());
    b.compound.reset();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
    btTransform bodyT = b.body->getWorldTransform();
    for (ColliderRec* c : b.colliders) {
        if (c->object) {
            if (c->objectInWorld) dyn->removeCollisionObject(c->object.get());
            c->objectInWorld = false;
            c->object.reset();
        }
        const Node& n = c->component->GetNode();
        Vec3 scale = n.LossyScale();
        if (c->shapeDirty || !c->shape || !SameScale(scale, c->appliedScale)) BuildShape(*c, scale);
        PlaceCollider(*c, true);
        c->trigger = c->component->IsTrigger();
        // Triggers stay out of the compound, so they add no contact response and no inertia. Each
        // becomes a kinematic object of its own that has to be moved after the body, by
        // TeleportBody or UpdateAttachedTriggers.
        if (!c->trigger) {
            c->childIndex = compound->getNumChildShapes();
            compound->addChildShape(ToTransform(c->rel), c->shape.get());
        } else {
            c->childIndex = -1;
            c->object = std::make_unique<btCollisionObject>();
            c->object->setCollisionShape(c->shape.get());
            c->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            c->object->setActivationState(DISABLE_DEACTIVATION);
            c->object->setUserIndex(kRoleTrigger);
            c->object->setUserPointer(c);
            c->object->setWorldTransform(bodyT * ToTransform(c->rel));
            dyn->addCollisionObject(c->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            c->objectInWorld = true;
        }
    }
    const int children = compound->getNumChildShapes();
    btCollisionShape* shape = children > 0 ? static_cast<btCollisionShape*>(compound.get()) : b.empty.get();
    // Moving the pointer leaves the compound at the same address, so the raw pointer taken above
    // still holds.
    b.compound = std::move(compound);
    b.body->setCollisionShape(shape);

    b.kinematic = rb.IsKinematic();
    b.mass = rb.Mass();
    btVector3 inertia(0, 0, 0);
    // Taken before setMassProps, which marks a body of zero mass as static. Writing these flags
    // back afterwards removes that mark and leaves a kinematic body just kinematic.
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        b.body->setMassProps(0, inertia);
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // One shape at the body's origin: its exact inertia; else the compound's box estimate.
        const btTransform& first = children == 1 ? b.compound->getChildTransform(0) : btTransform::getIdentity();
        // The difference matters: a sphere of mass 1 and radius 0.5 has an inertia of 0.1, while
        // its enclosing box would give about 0.167.
        if (children == 1 && first.getOrigin().fuzzyZero() && first.getRotation().getAngle() < 1e-4f)
            b.compound->getChildShape(0)->calculateLocalInertia(b.mass, inertia);
        else if (children > 0)
            b.compound->calculateLocalInertia(b.mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (b.mass * 0.1f * 0.1f / 6.0f); // a 10 cm cube
        if (rb.HasCustomInertia()) inertia = ToBt(rb.InertiaTensor());
        b.body->setMassProps(b.mass, inertia);
    }
    // Kept as the unscaled base that ApplyMassScales divides, along with b.mass.
    b.inertia = FromBt(inertia);
    if (!rb.HasCustomInertia()) rb.m_inertia = b.inertia;
    b.body->setCollisionFlags(flags);
    b.body->updateInertiaTensor();

    RigidbodyConstraints k = rb.Constraints();
    auto factor = [&](RigidbodyConstraints fx, RigidbodyConstraints fy, RigidbodyConstraints fz) {
        return btVector3(HasFlag(k, fx) ? 0 : 1, HasFlag(k, fy) ? 0 : 1, HasFlag(k, fz) ? 0 : 1);
    };
    b.body->setLinearFactor(factor(RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                   RigidbodyConstraints::FreezePositionZ));
    b.body->setAngularFactor(factor(RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                                    RigidbodyConstraints::FreezeRotationZ));
    // The factors limit what forces and impulses add later, not the motion already there, so speed
    // along an axis that has just been frozen is cleared by hand.
    b.body->setLinearVelocity(b.body->getLinearVelocity() * b.body->getLinearFactor());
    b.body->setAngularVelocity(b.body->getAngularVelocity() * b.body->getAngularFactor());
    b.body->setDamping(0, 0);
    // Keeps Bullet from putting the body to sleep.
    b.body->setActivationState(DISABLE_DEACTIVATION);
    int bflags = b.body->getFlags();
    if (rb.UseGravity()) bflags &= ~BT_DISABLE_WORLD_GRAVITY;
    else bflags |= BT_DISABLE_WORLD_GRAVITY;
    b.body->setFlags(bflags);
    dyn->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Comes after addRigidBody because adding a body can give it the world's gravity, which would
    // overwrite a value set earlier.
    b.body->setGravity(rb.UseGravity() ? ToBt(settings.gravity) : btVector3(0, 0, 0));
    b.inWorld = true;
    b.rebuild = false;
}

// Moves the body without touching its velocities. Both step poses become p, so interpolation does
// not sweep from the old place, and the recorded version keeps the next Sync from taking the same
// move as a new one.
void WorldImpl::TeleportBody(BodyRec& b, const Pose& p) {
    b.body->setCenterOfMassTransform(ToTransform(p));
    b.prev = b.curr = p;
    b.written = p;
    b.writtenVersion = b.node->TransformVersion();
    if (b.inWorld) dyn->updateSingleAabb(b.body.get());
    // Attached triggers are separate objects outside the compound, so they do not follow by
    // themselves.
    for (ColliderRec* c : b.colliders)
        if (c->object) {
            c->object->setWorldTransform(b.body->getWorldTransform() * ToTransform(c->rel));
            if (c->objectInWorld) dyn->updateSingleAabb(c->object.get());
        }
}

// Puts each attached trigger at body pose times c.rel, so the body transforms must be up to date
// when this is called.
void WorldImpl::UpdateAttachedTriggers() {
    for (auto& up : bodies) {
        BodyRec& b = *up;
        if (!b.body) continue;
        for (ColliderRec* c : b.colliders)
            if (c->object && c->objectInWorld) {
                c->object->setWorldTransform(b.body->getWorldTransform() * ToTransform(c->rel));
                dyn->updateSingleAabb(c->object.get());
            }
    }
}

// The order matters: colliders need the bodies' poses to work out their relative ones, rebuilds
// wait until the attachments are settled so that a body is rebuilt once however many colliders
// changed, and joints need bodies that are in the world.
void WorldImpl::Sync() {
    // Bodies first: created where their node is, or teleported where game code put the node.
    for (auto& up : bodies) {
        BodyRec& b = *up;
        if (!b.body) {
            Pose p = NodePose(*b.node);
            b.empty = std::make_unique<btEmptyShape>();
            // A placeholder with the empty shape; it stays out of the world until RebuildBody,
            // requested below, gives it real shapes and inertia.
            btRigidBody::btRigidBodyConstructionInfo info(b.component->Mass(), nullptr, b.empty.get());
            info.m_startWorldTransform = ToTransform(p);
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserIndex(kRoleBody);
            b.body->setUserPointer(&b);
            b.body->setLinearVelocity(ToBt(b.component->m_velocity));
            b.body->setAngularVelocity(ToBt(b.component->m_angularVelocity));
            b.prev = b.curr = b.written = p;
            b.writtenVersion = b.node->TransformVersion();
            b.rebuild = true;
        } else if (b.node->TransformVersion() != b.writtenVersion) {
            TeleportBody(b, NodePose(*b.node));
        }
    }
    // Colliders: which body they move with, and where they are.
    for (auto& up : colliders) {
        ColliderRec& c = *up;
        const Node& n = c.component->GetNode();
        std::uint64_t v = n.TransformVersion();
        bool moved = v != c.seenVersion;
        if (topologyDirty || moved) {
            BodyRec* owner = FindOwner(n);
            if (owner != c.owner) {
                // Detaching first makes the old body forget this collider and removes a standalone
                // object; the new owner is set afterwards because DetachCollider clears it.
                DetachCollider(c);
                c.owner = owner;
                if (owner) {
                    owner->colliders.push_back(&c);
                    owner->rebuild = true;
                }
            }
        }
        // Covers a collider that has just lost its body: it has neither owner nor object, and
        // needs a static object even if its node did not move.
        if (moved || c.shapeDirty || !c.shape || (!c.owner && !c.object) || c.component->IsTrigger() != c.trigger)
            PlaceCollider(c, false);
        c.seenVersion = v;
    }
    topologyDirty = false;
    for (auto& up : bodies)
        if (up->rebuild) RebuildBody(*up);
    // Joints: enter once both sides are there; mass scales per body from the joints holding it.
    for (auto& up : bodies) up->solveMassScale = 1;
    for (auto& up : joints) {
        JointRec& j = *up;
        // BuildJoint leaves the constraint null while a side is not ready, so such a joint is
        // tried again on each Sync.
        if (!j.constraint || j.dirty) BuildJoint(j);
        else if (j.axesDirty) ApplyJointAxes(j);
        if (!j.constraint) continue;
        float ms = j.component->MassScale(), cms = j.component->ConnectedMassScale();
        if (j.a && ms != 1 && j.a->solveMassScale == 1) j.a->solveMassScale = ms;
        if (j.b && cms != 1 && j.b->solveMassScale == 1) j.b->solveMassScale = cms;
    }
}

// Takes the bodies' current poses as the joint's rest pose. It returns without a constraint if the
// joint is broken, a body is not in the world yet, or both sides are the same body; no connected
// body means a joint to the world.
void WorldImpl::BuildJoint(JointRec& j) {
    Joint& jc = *j.component;
    if (j.constraint) DropConstraint(j);
    if (jc.IsBroken()) return;
    auto ita = bodyByNode.find(&jc.GetNode());
    if (ita == bodyByNode.end() || !ita->second->body || !ita->second->inWorld) return;
    BodyRec* a = ita->second;
    BodyRec* b = nullptr;
    if (jc.m_connected) {
        // Has to come before m_connected is followed, since the body at the other end may already
        // be destroyed.
        if (jc.m_connectedLife.expired()) return;
        b = jc.m_connected->m_rec;
        if (!b || !b->body || !b->inWorld || b == a) return;
    }
    JointAxes ax = jc.Axes();
    Vec3 x = glm::length(ax.axis) > 1e-6f ? glm::normalize(ax.axis) : Vec3(1, 0, 0);
    // Removes the part of the secondary axis that lies along x, leaving a perpendicular one.
    Vec3 y = ax.secondaryAxis - x * glm::dot(ax.secondaryAxis, x);
    // Fallback for a missing or parallel secondary axis: with x = (1,0,0) and secondary (2,0,0), y
    // becomes (0,1,0). World Z takes over when x is close to Y, so the remainder is long enough to
    // normalize.
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(0, 0, 1) - x * x.z;
    y = glm::normalize(y);
    Vec3 z = glm::cross(x, y);
    // The constructor takes rows, so the three axes end up as the columns of the matrix.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    // Body transforms carry no scale, so the node's scale has to go into the anchor here.
    btTransform frameA(basis, ToBt(jc.Anchor() * a->node->LossyScale()));
    const btTransform& ta = a->body->getWorldTransform();
    btTransform worldFrame = ta * frameA;
    btTransform frameB;
    if (b) {
        const btTransform& tb = b->body->getWorldTransform();
        // The same world frame seen from the other body, so both frames coincide now and the joint
        // starts at zero offset and angle. A manual anchor below replaces the origin but keeps
        // this orientation.
        frameB = tb.inverse() * worldFrame;
        if (!jc.AutoConfigureConnectedAnchor()) frameB.setOrigin(ToBt(jc.ConnectedAnchor() * b->node->LossyScale()));
    } else {
        frameB = worldFrame;
        // The fixed body sits at the world origin, so this anchor is in world space and is not
        // scaled.
        if (!jc.AutoConfigureConnectedAnchor()) frameB.setOrigin(ToBt(jc.ConnectedAnchor()));
    }
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, bodyB, frameA, frameB);
    j.feedback = std::make_unique<btJointFeedback>();
    j.constraint->setJointFeedback(j.feedback.get());
    j.constraint->enableFeedback(true);
    j.constraint->setUserConstraintPtr(&j);
    if (jc.SolverIterations() > 0) j.constraint->setOverrideNumSolverIterations(jc.SolverIterations());
    // Stored impulses belong to the previous constraint and would start the new one with the wrong
    // push.
    j.warmImpulses.clear();
    j.a = a;
    j.b = b;
    ApplyJointAxes(j);
    // The second argument turns off collision between the two linked bodies; a joint to the world
    // passes false.
    dyn->addConstraint(j.constraint.get(), b != nullptr && !jc.EnableCollision());
    j.dirty = false;
}

void WorldImpl::ApplyJointAxes(JointRec& j) {
    j.axesDirty = false;
    if (!j.constraint) return;
    JointAxes ax = j.component->Axes();
    auto& c = *j.constraint;
    for (int i = 0; i < 3; ++i) {
        switch (ax.linear[i]) {
        case JointMotion::Locked: c.setLimit(i, 0, 0); break;
        case JointMotion::Limited: c.setLimit(i, -std::abs(ax.linearLimit), std::abs(ax.linearLimit)); break;
        // Bullet treats a lower limit above the upper one as a free axis, and equal limits as a
        // locked one.
        case JointMotion::Free: c.setLimit(i, 1, -1); break;
        }
    }
    // The middle axis of the Euler order is the one Bullet can only limit to ±90°: give it the
    // tightest range.
    float range[3];
    for (int i = 0; i < 3; ++i) {
        switch (ax.angular[i]) {
        case JointMotion::Locked: range[i] = 0; break;
        case JointMotion::Limited: range[i] = std::abs(ax.angularHigh[i] - ax.angularLow[i]); break;
        case JointMotion::Free: range[i] = 1e9f; break;
        }
    }
    // Ties keep the lower index. Ranges of 90, 0 and free pick axis 1, and kOrders[1] is RO_XYZ,
    // which has Y in the middle.
    int middle = 0;
    for (int i = 1; i < 3; ++i)
        if (range[i] < range[middle]) middle = i;
    static constexpr RotateOrder kOrders[3] = {RO_YXZ, RO_XYZ, RO_XZY};
    c.setRotationOrder(kOrders[middle]);
    for (int i = 0; i < 3; ++i) {
        // The middle axis stops a degree short of its singularity at 90: limits of -120 and 30
        // there become -89 and 30, while on another axis they stay as they are.
        float bound = (i == middle) ? glm::radians(89.0f) : glm::pi<float>();
        switch (ax.angular[i]) {
        case JointMotion::Locked: c.setLimit(3 + i, 0, 0); break;
        case JointMotion::Limited: {
            // min and max let the low and high angles be given in either order.
            float lo = std::clamp(glm::radians(std::min(ax.angularLow[i], ax.angularHigh[i])), -bound, bound);
            float hi = std::clamp(glm::radians(std::max(ax.angularLow[i], ax.angularHigh[i])), -bound, bound);
            c.setLimit(3 + i, lo, hi);
            break;
        }
        case JointMotion::Free: c.setLimit(3 + i, 1, -1); break;
        }
    }
    // With warm-started rows a gentle error correction is enough, and a stiffer one makes long
    // chains ring at the step rate.
    for (int i = 0; i < 6; ++i) c.setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, i);
}

// Swaps in the scaled masses when true and the plain ones when false. A scale of 2 makes a body of
// mass 10 act as 5, with its inertia halved too. Both start from the stored b.mass and b.inertia,
// so repeated calls do not add up.
void WorldImpl::ApplyMassScales(bool scaled) {
    for (auto& up : bodies) {
        BodyRec& b = *up;
        if (b.solveMassScale == 1 || b.kinematic || !b.body || !b.inWorld) continue;
        float s = scaled ? b.solveMassScale : 1.0f;
        b.body->setMassProps(b.mass / s, ToBt(b.inertia / s));
        b.body->updateInertiaTensor();
    }
}

void WorldImpl::WritePoses() {
    std::vector<BodyRec*> order;
    order.reserve(bodies.size());
    for (auto& up : bodies)
        if (up->body) {
            // Worked out afresh on each call, since nodes can be given another parent between
            // calls.
            up->depth = Depth(*up->node);
            order.push_back(up.get());
        }
    // Parents first, so a child body's world pose is set under its parent's final pose.
    std::stable_sort(order.begin(), order.end(), [](const BodyRec* a, const BodyRec* b) { return a->depth < b->depth; });
    for (BodyRec* b : order) {
        // Interpolating bodies show the pose between the last two steps at the accumulator's
        // share of a step: smooth at any frame rate, one step behind the simulation.
        Pose p = b->curr;
        if (b->component->Interpolate() && !SamePose(b->prev, b->curr)) {
            // With alpha 0.25, a body that went from x = 0 to x = 1 in the last step is shown at
            // 0.25.
            p.position = glm::mix(b->prev.position, b->curr.position, alpha);
            p.rotation = glm::slerp(b->prev.rotation, b->curr.rotation, alpha);
        }
        // The version test catches a node whose pose was disturbed although the body stayed still,
        // for example by a parent written earlier in this loop.
        if (!SamePose(p, b->written) || b->node->TransformVersion() != b->writtenVersion) {
            b->node->SetPosition(p.position);
            b->node->SetRotation(p.rotation);
            b->written = p;
        }
    }
    // Recorded after the whole loop because writing one node can change the version of others
    // below it; otherwise the next Sync would take these writes for moves by game code and
    // teleport the bodies.
    for (BodyRec* b : order) b->writtenVersion = b->node->TransformVersion();
}
} // namespace atelier::detail
