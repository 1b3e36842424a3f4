#pragma once
// Holds its body at the pose it had relative to the connected body (or the world) when the joint
// entered the simulation.
#include "engine/physics/Joint.hpp"

namespace atelier {
class FixedJoint : public Joint {
public:
    explicit FixedJoint(PhysicsWorld& world) : Joint(world) {}
    JointAxes Axes() const override { return JointAxes{}; }
};
} // namespace atelier
