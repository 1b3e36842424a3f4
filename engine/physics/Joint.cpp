/*
 * Registers a joint with its physics world when it is enabled, takes it out again through Leave,
 * and passes setting changes on to the live record. The world and the connected body are raw
 * pointers paired with life tokens, and the token is checked before the pointer is used. Setters
 * also work while there is no record: they store the value for later.
 */
#include "engine/physics/Joint.hpp"

#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Node.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
void CheckScale(float s, const char* what) {
    if (!std::isfinite(s) || s <= 0)
        throw std::invalid_argument(std::string("physics: joint ") + what + " must be positive, got " + std::to_string(s));
}
void CheckThreshold(float v, const char* what) {
    // Infinity passes, as it is the default threshold that no finite load exceeds. NaN needs its
    // own test because NaN < 0 is false.
    if (std::isnan(v) || v < 0)
        throw std::invalid_argument(std::string("physics: joint ") + what + " must be >= 0, got " + std::to_string(v));
}
} // namespace

Joint::Joint(PhysicsWorld& world) : m_world(&world), m_worldLife(world.LifeToken()) {}

Joint::~Joint() { Leave(); }

PhysicsWorld* Joint::World() const { return m_worldLife.expired() ? nullptr : m_world; }

void Joint::Awake() {
    // A joint always moves a body: give the node one if it has none.
    if (!GetNode().GetComponent<Rigidbody>() && !m_worldLife.expired()) GetNode().AddComponent<Rigidbody>(*m_world);
}

void Joint::OnEnable() {
    // A joint that already has a record is not added twice, and a broken one stays out when it is
    // enabled again.
    if (!m_rec && !m_broken && !m_worldLife.expired()) m_rec = m_world->Impl().AddJoint(*this);
}
void Joint::OnDisable() { Leave(); }
void Joint::OnDestroy() { Leave(); }

void Joint::Leave() {
    if (!m_rec) return;
    // Once the world is gone it must not be called, so the record pointer is just cleared.
    // Clearing it makes the repeated calls from OnDisable, OnDestroy and the destructor harmless.
    if (!m_worldLife.expired()) m_world->Impl().RemoveJoint(m_rec);
    m_rec = nullptr;
}

Rigidbody* Joint::ConnectedBody() const { return m_connectedLife.expired() ? nullptr : m_connected; }

void Joint::SetConnectedBody(Rigidbody* body) {
    m_connected = body;
    // A null body leaves an empty token, which counts as expired, so ConnectedBody() returns null
    // both for no body and for one that is gone.
    m_connectedLife = body ? body->LifeToken() : std::weak_ptr<const void>{};
    FrameChanged();
}
void Joint::SetAnchor(const Vec3& localAnchor) {
    detail::CheckJointFinite(localAnchor, "anchor");
    m_anchor = localAnchor;
    FrameChanged();
}
void Joint::SetConnectedAnchor(const Vec3& anchor) {
    detail::CheckJointFinite(anchor, "connected anchor");
    m_connectedAnchor = anchor;
    m_autoConnected = false;
    FrameChanged();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    m_autoConnected = on;
    FrameChanged();
}
void Joint::SetMassScale(float scale) {
    CheckScale(scale, "mass scale");
    m_massScale = scale;
}
void Joint::SetConnectedMassScale(float scale) {
    CheckScale(scale, "connected mass scale");
    m_connectedMassScale = scale;
}
void Joint::SetBreakForce(float force) {
    CheckThreshold(force, "break force");
    m_breakForce = force;
}
void Joint::SetBreakTorque(float torque) {
    CheckThreshold(torque, "break torque");
    m_breakTorque = torque;
}
void Joint::SetEnableCollision(bool on) {
    // Returns early because FrameChanged would drop the live constraint for an unchanged flag.
    if (m_enableCollision == on) return;
    m_enableCollision = on;
    FrameChanged();
}

void Joint::SetSolverIterations(int iterations) {
    if (iterations < 0)
        throw std::invalid_argument("physics: joint solver iterations must be >= 0, got " + std::to_string(iterations));
    m_solverIterations = iterations;
    FrameChanged();
}

// A record alone is not enough: an enabled joint can be registered while its constraint is still
// to be built or rebuilt.
bool Joint::IsActive() const { return m_rec && m_rec->constraint != nullptr; }
Vec3 Joint::CurrentForce() const { return m_rec ? m_rec->lastForce : Vec3(0); }
Vec3 Joint::CurrentTorque() const { return m_rec ? m_rec->lastTorque : Vec3(0); }

void Joint::AxesChanged() {
    if (m_rec) m_rec->axesDirty = true;
}

void Joint::FrameChanged() {
    if (m_rec && !m_worldLife.expired()) m_world->Impl().DropConstraint(*m_rec);
}
} // namespace atelier
