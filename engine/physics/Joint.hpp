#pragma once
// Base of the joints. A joint ties the Rigidbody on its node (one is added when missing) to a
// connected body, or to the world when there is none. Its frame is the anchor on the own node
// (local, scaled by the node) with the joint axes; the connected side's frame is taken from the
// poses when the joint enters the simulation (at the next Step or query after it is enabled or
// changed), unless a connected anchor was given.
//
// Break force / torque: when the force (torque) the joint carried in a fixed step exceeds it, the
// joint leaves the simulation at once, its node's listeners get OnJointBreak once after the step,
// and the component is queued for destruction. Mass scales multiply the inverse mass and inertia
// the solver uses for the own (connected) body; a body held by several joints with different
// scales takes the scale of the first one, and its contacts in that step see the same scale.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <limits>
#include <memory>

namespace atelier {
class PhysicsWorld;
class Rigidbody;
namespace detail {
struct WorldImpl;
struct JointRec;
} // namespace detail

enum class JointMotion { Locked, Limited, Free };

// Per-axis description in the joint frame; angles in degrees.
struct JointAxes {
    JointMotion linear[3] = {JointMotion::Locked, JointMotion::Locked, JointMotion::Locked};
    float linearLimit = 0;        // Limited linear axes move within ±linearLimit
    JointMotion angular[3] = {JointMotion::Locked, JointMotion::Locked, JointMotion::Locked};
    float angularLow[3] = {0, 0, 0};
    float angularHigh[3] = {0, 0, 0};
    Vec3 axis{1, 0, 0};           // joint X in the own node's space
    Vec3 secondaryAxis{0, 1, 0};  // joint Y (made orthogonal to axis)
};

class Joint : public Component {
public:
    explicit Joint(PhysicsWorld& world);
    ~Joint() override;

    Rigidbody* ConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    const Vec3& Anchor() const { return m_anchor; }
    void SetAnchor(const Vec3& localAnchor);
    // In the connected body's node space, or a world point for a joint to the world. Setting it
    // turns the automatic connected anchor off.
    const Vec3& ConnectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(const Vec3& anchor);
    bool AutoConfigureConnectedAnchor() const { return m_autoConnected; }
    void SetAutoConfigureConnectedAnchor(bool on);

    float MassScale() const { return m_massScale; }
    void SetMassScale(float scale);
    float ConnectedMassScale() const { return m_connectedMassScale; }
    void SetConnectedMassScale(float scale);
    float BreakForce() const { return m_breakForce; }
    void SetBreakForce(float force);
    float BreakTorque() const { return m_breakTorque; }
    void SetBreakTorque(float torque);
    // Collisions between the two bodies (off by default).
    bool EnableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool on);

    // Solver iterations for this joint, 0 for the world's. Long chains want more; note that the
    // step then runs that many iterations for everything it solves.
    int SolverIterations() const { return m_solverIterations; }
    void SetSolverIterations(int iterations);

    bool IsBroken() const { return m_broken; }
    // In the simulation now (both bodies present, not broken).
    bool IsActive() const;
    // What the joint applied to its own body in the last fixed step.
    Vec3 CurrentForce() const;
    Vec3 CurrentTorque() const;

    virtual JointAxes Axes() const = 0;
    PhysicsWorld* World() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Limits changed: applied to the live joint.
    void AxesChanged();
    // Frame or bodies changed: the joint is rebuilt at the next sync.
    void FrameChanged();

private:
    friend struct detail::WorldImpl;
    void Leave();

    PhysicsWorld* m_world;
    std::weak_ptr<const void> m_worldLife;
    detail::JointRec* m_rec = nullptr;
    Rigidbody* m_connected = nullptr;
    std::weak_ptr<const void> m_connectedLife;
    Vec3 m_anchor{0};
    Vec3 m_connectedAnchor{0};
    bool m_autoConnected = true;
    float m_massScale = 1;
    float m_connectedMassScale = 1;
    float m_breakForce = std::numeric_limits<float>::infinity();
    float m_breakTorque = std::numeric_limits<float>::infinity();
    bool m_enableCollision = false;
    bool m_broken = false;
    int m_solverIterations = 0;
};
} // namespace atelier
