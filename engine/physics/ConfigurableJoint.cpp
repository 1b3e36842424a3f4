/*
 * Stores the per-axis settings that Axes() hands out and picks how a running joint learns of a
 * change. Axis directions define the joint frame, so they go through FrameChanged, which drops the
 * live constraint; motions and limits go through AxesChanged, which just marks the joint's record
 * dirty. Bad input throws before anything is stored.
 */
#include "engine/physics/ConfigurableJoint.hpp"

#include "engine/physics/PhysicsInternal.hpp"
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
void ConfigurableJoint::SetAxis(const Vec3& axis) {
    detail::CheckJointFinite(axis, "axis");
    // The axis is stored as given, not normalised; a length under 1e-6 is refused because it gives
    // no usable direction.
    if (glm::length(axis) < 1e-6f) throw std::invalid_argument("physics: joint axis has no length");
    m_axes.axis = axis;
    FrameChanged();
}
void ConfigurableJoint::SetSecondaryAxis(const Vec3& axis) {
    detail::CheckJointFinite(axis, "secondary axis");
    if (glm::length(axis) < 1e-6f) throw std::invalid_argument("physics: joint secondary axis has no length");
    m_axes.secondaryAxis = axis;
    FrameChanged();
}
void ConfigurableJoint::SetLinearMotion(JointAxis axis, JointMotion motion) {
    m_axes.linear[static_cast<int>(axis)] = motion;
    AxesChanged();
}
void ConfigurableJoint::SetLinearMotion(JointMotion motion) {
    for (auto& m : m_axes.linear) m = motion;
    AxesChanged();
}
void ConfigurableJoint::SetLinearLimit(float limit) {
    if (!std::isfinite(limit) || limit < 0)
        throw std::invalid_argument("physics: joint linear limit must be finite and >= 0, got " + std::to_string(limit));
    m_axes.linearLimit = limit;
    AxesChanged();
}
void ConfigurableJoint::SetAngularMotion(JointAxis axis, JointMotion motion) {
    m_axes.angular[static_cast<int>(axis)] = motion;
    AxesChanged();
}
void ConfigurableJoint::SetAngularLimit(JointAxis axis, float lowDegrees, float highDegrees) {
    // NaN makes these comparisons false, so the finite tests have to reject it. Equal bounds pass:
    // 30..30 is accepted, while 30..-30 and -200..0 throw.
    if (!std::isfinite(lowDegrees) || !std::isfinite(highDegrees) || lowDegrees > highDegrees || lowDegrees < -180 ||
        highDegrees > 180)
        throw std::invalid_argument("physics: joint angular limit must lie in -180..180 with low <= high, got " +
                                    std::to_string(lowDegrees) + ".." + std::to_string(highDegrees));
    m_axes.angularLow[static_cast<int>(axis)] = lowDegrees;
    m_axes.angularHigh[static_cast<int>(axis)] = highDegrees;
    AxesChanged();
}
} // namespace atelier
