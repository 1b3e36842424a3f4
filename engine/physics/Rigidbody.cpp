/*
 * Keeps a body's settings in the component and mirrors them into a simulation record that exists
 * only between enable and disable. Settings that shape the simulated body mark the record for
 * rebuilding, while velocity, gravity use and pose are pushed straight into the Bullet body when
 * there is one. Until that body exists, velocities are held in the members and poses are read from
 * the node. Forces and kinematic targets are left in the record as pending values. Vectors and
 * scalars are checked before anything is stored, so a bad value throws and leaves the old state
 * intact.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Node.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
void CheckBodyFinite(const Vec3& v, const char* what) {
    if (!detail::IsFinite(v))
        throw std::invalid_argument(std::string("physics: rigid body ") + what + " must be finite, got (" +
                                    std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")");
}
// NaN needs the isfinite test, since NaN < 0 is false.
void CheckNonNegative(float v, const char* what) {
    if (!std::isfinite(v) || v < 0)
        throw std::invalid_argument(std::string("physics: rigid body ") + what + " must be finite and >= 0, got " +
                                    std::to_string(v));
}
} // namespace

Rigidbody::Rigidbody(PhysicsWorld& world) : m_world(&world), m_worldLife(world.LifeToken()) {}

Rigidbody::~Rigidbody() { Leave(); }

// The raw pointer is handed out only while the world's life token is held by the world.
PhysicsWorld* Rigidbody::World() const { return m_worldLife.expired() ? nullptr : m_world; }

void Rigidbody::OnEnable() {
    // An existing record means the body is already registered, so a repeated enable does not add
    // it twice.
    if (!m_rec && !m_worldLife.expired()) m_rec = m_world->Impl().AddBody(*this);
}
void Rigidbody::OnDisable() { Leave(); }
void Rigidbody::OnDestroy() { Leave(); }

// Runs from disable, destroy and the destructor; clearing m_rec makes every call after the first a
// no-op. Velocities must be read before RemoveBody, because the record owns the Bullet body.
// Pending forces and move targets are not carried over.
void Rigidbody::Leave() {
    if (!m_rec) return;
    if (m_rec->body) {
        // Keep the motion for a later enable.
        m_velocity = detail::FromBt(m_rec->body->getLinearVelocity());
        m_angularVelocity = detail::FromBt(m_rec->body->getAngularVelocity());
    }
    if (!m_worldLife.expired()) m_world->Impl().RemoveBody(m_rec);
    m_rec = nullptr;
}

void Rigidbody::Changed() {
    // Only a flag is set, so several setters in a row cost one rebuild. Without a record the
    // members alone hold the change.
    if (m_rec) m_rec->rebuild = true;
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0)
        throw std::invalid_argument("physics: rigid body mass must be positive, got " + std::to_string(mass));
    m_mass = mass;
    Changed();
}
void Rigidbody::SetDrag(float drag) {
    CheckNonNegative(drag, "drag");
    m_drag = drag;
}
void Rigidbody::SetAngularDrag(float drag) {
    CheckNonNegative(drag, "angular drag");
    m_angularDrag = drag;
}
void Rigidbody::SetUseGravity(bool use) {
    if (m_useGravity == use) return;
    m_useGravity = use;
    // A body already marked for rebuild is left alone.
    if (m_rec && m_rec->body && !m_rec->rebuild) {
        int flags = m_rec->body->getFlags();
        // The flag stops Bullet from applying the world's gravity to this body; the body's own
        // gravity must be set as well, or the previous value would keep acting.
        m_rec->body->setFlags(use ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
        m_rec->body->setGravity(use ? detail::ToBt(m_world->Gravity()) : btVector3(0, 0, 0));
    }
}
void Rigidbody::SetKinematic(bool kinematic) {
    if (m_kinematic == kinematic) return;
    m_kinematic = kinematic;
    Changed();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (m_constraints == constraints) return;
    m_constraints = constraints;
    Changed();
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    // Clears the three rotation bits first so the position bits survive: FreezePositionY (4) with
    // freeze on gives 4 | 112 = 116, and freeze off gives back 4.
    auto bits = static_cast<std::uint32_t>(m_constraints) & ~static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
    if (freeze) bits |= static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints>(bits));
}

void Rigidbody::SetInertiaTensor(const Vec3& inertia) {
    CheckBodyFinite(inertia, "inertia");
    if (inertia.x <= 0 || inertia.y <= 0 || inertia.z <= 0)
        throw std::invalid_argument("physics: rigid body inertia must be positive on every axis, got (" +
                                    std::to_string(inertia.x) + ", " + std::to_string(inertia.y) + ", " +
                                    std::to_string(inertia.z) + ")");
    m_inertia = inertia;
    m_customInertia = true;
    Changed();
}

void Rigidbody::ResetInertiaTensor() {
    if (!m_customInertia) return;
    m_customInertia = false;
    Changed();
}

Vec3 Rigidbody::Velocity() const {
    return (m_rec && m_rec->body) ? detail::FromBt(m_rec->body->getLinearVelocity()) : m_velocity;
}
void Rigidbody::SetVelocity(const Vec3& v) {
    CheckBodyFinite(v, "velocity");
    m_velocity = v;
    // The linear factor scales each axis, so a factor of 0 on y turns (1, 2, 3) into (1, 0, 3).
    // m_velocity keeps the unscaled value, but Velocity() reads the body while there is one.
    if (m_rec && m_rec->body) m_rec->body->setLinearVelocity(detail::ToBt(v) * m_rec->body->getLinearFactor());
}
Vec3 Rigidbody::AngularVelocity() const {
    return (m_rec && m_rec->body) ? detail::FromBt(m_rec->body->getAngularVelocity()) : m_angularVelocity;
}
void Rigidbody::SetAngularVelocity(const Vec3& w) {
    CheckBodyFinite(w, "angular velocity");
    m_angularVelocity = w;
    if (m_rec && m_rec->body) m_rec->body->setAngularVelocity(detail::ToBt(w) * m_rec->body->getAngularFactor());
}

// Force and Acceleration add up in the record and are dropped when there is none. Impulse and
// VelocityChange go through SetVelocity, so they also work on a body that is not simulated. With
// mass 2, an Acceleration of 3 queues a force of 6, and an Impulse of 6 adds 3 to the velocity.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    CheckBodyFinite(force, "force");
    if (m_kinematic) return; // kinematic bodies are moved, not pushed
    switch (mode) {
    case ForceMode::Force:
        if (m_rec) m_rec->pendingForce += force;
        break;
    case ForceMode::Acceleration:
        if (m_rec) m_rec->pendingForce += force * m_mass;
        break;
    case ForceMode::Impulse: SetVelocity(Velocity() + force / m_mass); break;
    case ForceMode::VelocityChange: SetVelocity(Velocity() + force); break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    CheckBodyFinite(torque, "torque");
    if (m_kinematic) return;
    btRigidBody* body = m_rec ? m_rec->body.get() : nullptr;
    switch (mode) {
    case ForceMode::Force:
        if (m_rec) m_rec->pendingTorque += torque;
        break;
    case ForceMode::Acceleration:
        // Torque = I · α, with the world inertia of the body's current pose.
        if (m_rec && body) {
            // Bullet stores the inverse inertia, so it is inverted back to get I.
            btMatrix3x3 invI = body->getInvInertiaTensorWorld();
            m_rec->pendingTorque += detail::FromBt(invI.inverse() * detail::ToBt(torque));
        }
        break;
    case ForceMode::Impulse:
        if (body) body->applyTorqueImpulse(detail::ToBt(torque));
        break;
    case ForceMode::VelocityChange: SetAngularVelocity(AngularVelocity() + torque); break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    CheckBodyFinite(worldPoint, "force position");
    AddForce(force, mode);
    // Torque is the lever arm from the body's position crossed with the force: a force of (0, 3,
    // 0) applied 2 along x gives (0, 0, 6). In the two modes that ignore mass the point adds no
    // spin.
    if (mode == ForceMode::Force || mode == ForceMode::Impulse) AddTorque(glm::cross(worldPoint - Position(), force), mode);
}

Vec3 Rigidbody::Position() const {
    return (m_rec && m_rec->body) ? detail::FromBt(m_rec->body->getWorldTransform().getOrigin()) : GetNode().Position();
}
Quat Rigidbody::Rotation() const {
    return (m_rec && m_rec->body) ? glm::normalize(detail::FromBt(m_rec->body->getWorldTransform().getRotation()))
                                  : GetNode().Rotation();
}

void Rigidbody::SetPosition(const Vec3& p) {
    CheckBodyFinite(p, "position");
    GetNode().SetPosition(p);
    // The node is moved first and its pose read back, so the body receives the node's full pose,
    // rotation included.
    if (m_rec && m_rec->body && !m_worldLife.expired())
        m_world->Impl().TeleportBody(*m_rec, detail::WorldImpl::NodePose(GetNode()));
}
void Rigidbody::SetRotation(const Quat& q) {
    GetNode().SetRotation(q);
    if (m_rec && m_rec->body && !m_worldLife.expired())
        m_world->Impl().TeleportBody(*m_rec, detail::WorldImpl::NodePose(GetNode()));
}

void Rigidbody::MovePosition(const Vec3& p) {
    CheckBodyFinite(p, "position");
    if (!m_kinematic || !m_rec || !m_rec->body) return SetPosition(p);
    // Only the target is recorded, so the last call before it is consumed wins. Position and
    // rotation have separate flags and can be moved independently.
    m_rec->hasMovePosition = true;
    m_rec->movePosition = p;
}
void Rigidbody::MoveRotation(const Quat& q) {
    if (!m_kinematic || !m_rec || !m_rec->body) return SetRotation(q);
    m_rec->hasMoveRotation = true;
    m_rec->moveRotation = glm::normalize(q);
}
} // namespace atelier
