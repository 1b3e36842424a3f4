#pragma once
// Records handed to PhysicsListener callbacks.
#include "engine/core/Math.hpp"

#include <array>
#include <cstddef>

namespace atelier {
class Collider;
class Rigidbody;
class Joint;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0}; // points away from the other collider, towards the receiver
    float separation = 0; // negative while penetrating
};

struct Collision {
    Collider* thisCollider = nullptr; // the receiver's collider
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the other collider's body, or null
    int layer = 0;                    // the other collider's layer at the time of the contact
    Vec3 relativeVelocity{0};         // receiver's body velocity minus the other's, as they met
    std::array<ContactPoint, 4> contacts{};
    std::size_t contactCount = 0;
};

struct JointBreak {
    Joint* joint = nullptr;
    float force = 0;  // the force magnitude that broke it
    float torque = 0; // the torque magnitude at that step
};
} // namespace atelier
