#pragma once
// A rigid body on a node. Its shape is made of the colliders on its node and below it (down to
// any nested body); the centre of mass is the node's origin. After every fixed step the body writes
// its pose to the node (interpolated between the last two steps unless interpolation is off);
// when game code moves the node, the body is teleported there at the next Step or query (velocity
// kept). Kinematic bodies are moved by game code — MovePosition/MoveRotation sweep them over the
// next fixed step so they push what they meet; setting their node teleports them.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <memory>

namespace atelier {
class PhysicsWorld;
namespace detail {
struct WorldImpl;
struct BodyRec;
} // namespace detail

enum class ForceMode {
    Force,         // mass · distance / s², spread over the next fixed step
    Acceleration,  // distance / s², over the next fixed step, mass ignored
    Impulse,       // mass · distance / s, at once
    VelocityChange // distance / s, at once, mass ignored
};

// Axes are world axes.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

class Rigidbody : public Component {
public:
    explicit Rigidbody(PhysicsWorld& world);
    ~Rigidbody() override;

    float Mass() const { return m_mass; }
    void SetMass(float mass);
    // Velocity damping per second (v ← v / (1 + drag · dt) every fixed step).
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_kinematic; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool FreezeRotation() const { return HasFlag(m_constraints, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);
    // Diagonal inertia in the node's axes. By default it comes from the colliders; setting it
    // overrides that (e.g. rope links get a rod's inertia so the chain stays calm).
    Vec3 InertiaTensor() const { return m_inertia; }
    bool HasCustomInertia() const { return m_customInertia; }
    void SetInertiaTensor(const Vec3& inertia);
    void ResetInertiaTensor();
    // Rendered pose between the last two fixed steps (on by default).
    bool Interpolate() const { return m_interpolate; }
    void SetInterpolate(bool interpolate) { m_interpolate = interpolate; }

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    // Radians per second, world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // Physics pose (the latest fixed step, not the interpolated one on the node).
    Vec3 Position() const;
    Quat Rotation() const;
    // Teleports the body and its node.
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    // Kinematic: reach this pose at the end of the next fixed step, pushing what is in the way.
    // Non-kinematic: teleport.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    PhysicsWorld* World() const;
    bool IsRegistered() const { return m_rec != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct detail::WorldImpl;
    void Changed();
    void Leave();

    PhysicsWorld* m_world;
    std::weak_ptr<const void> m_worldLife;
    detail::BodyRec* m_rec = nullptr;
    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_kinematic = false;
    bool m_interpolate = true;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    Vec3 m_inertia{0};
    bool m_customInertia = false;
    // Kept while the body is not in the simulation (and handed to it when it joins).
    Vec3 m_velocity{0};
    Vec3 m_angularVelocity{0};
};
} // namespace atelier
