#pragma once
// A joint with a lock per axis: each of the three linear and three angular axes of the joint frame
// is locked, limited or free. Angular X is the twist about Axis(); Y and Z swing. Limits can be
// changed while the joint runs. All axes start locked (like a fixed joint).
//
// The simulation resolves angles in X, Y, Z order with the axis of the smallest range in the
// middle; that middle axis is limited to ±89°. Limited linear axes move within ±LinearLimit() each
// (a box rather than a sphere).
#include "engine/physics/Joint.hpp"

namespace atelier {
enum class JointAxis { X = 0, Y = 1, Z = 2 };

class ConfigurableJoint : public Joint {
public:
    explicit ConfigurableJoint(PhysicsWorld& world) : Joint(world) {}

    JointAxes Axes() const override { return m_axes; }

    const Vec3& Axis() const { return m_axes.axis; }
    void SetAxis(const Vec3& axis);
    const Vec3& SecondaryAxis() const { return m_axes.secondaryAxis; }
    void SetSecondaryAxis(const Vec3& axis);

    JointMotion LinearMotion(JointAxis axis) const { return m_axes.linear[static_cast<int>(axis)]; }
    void SetLinearMotion(JointAxis axis, JointMotion motion);
    void SetLinearMotion(JointMotion motion); // all three
    float LinearLimit() const { return m_axes.linearLimit; }
    void SetLinearLimit(float limit);

    JointMotion AngularMotion(JointAxis axis) const { return m_axes.angular[static_cast<int>(axis)]; }
    void SetAngularMotion(JointAxis axis, JointMotion motion);
    void SetAngularXMotion(JointMotion m) { SetAngularMotion(JointAxis::X, m); }
    void SetAngularYMotion(JointMotion m) { SetAngularMotion(JointAxis::Y, m); }
    void SetAngularZMotion(JointMotion m) { SetAngularMotion(JointAxis::Z, m); }
    // Degrees; used while that axis is Limited.
    void SetAngularLimit(JointAxis axis, float lowDegrees, float highDegrees);
    float LowAngularLimit(JointAxis axis) const { return m_axes.angularLow[static_cast<int>(axis)]; }
    float HighAngularLimit(JointAxis axis) const { return m_axes.angularHigh[static_cast<int>(axis)]; }

private:
    JointAxes m_axes;
};
} // namespace atelier
