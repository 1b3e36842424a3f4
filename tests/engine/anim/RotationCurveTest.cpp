// Rotation curves: slerp the short way round between keys.
#include "engine/anim/RotationCurve.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace atelier;

TEST(RotationCurve, SlerpsTheShortWayAndNormalisesAuthoredKeys) {
    RotationCurve curve;
    curve.AddKey(0, EulerDegrees(0, 10, 0));
    // The same orientation as yaw 350 given with the opposite sign: must still pass yaw 0, not 180.
    curve.AddKey(1, -EulerDegrees(0, -10, 0) * 3.0f);
    const Quat mid = curve.Evaluate(0.5f);
    EXPECT_NEAR(glm::length(glm::vec4(mid.x, mid.y, mid.z, mid.w)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(mid, Quat(1, 0, 0, 0))), 1.0f, 1e-5f) << "half way between yaw 10 and -10 is yaw 0";
    EXPECT_NEAR(std::abs(glm::dot(curve.Evaluate(0.25f), EulerDegrees(0, 5, 0))), 1.0f, 1e-5f);
    EXPECT_THROW(curve.AddKey(2, Quat(0, 0, 0, 0)), std::invalid_argument);
}
