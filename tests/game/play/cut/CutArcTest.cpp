/*
 * Checks the angles by which the camera and the scissors swing round the vertical axis during a
 * cut. The tests take a target point and a yaw from the code, turn the point themselves and see
 * whether it lands where the movement should end. This ties the separate functions together, so a
 * wrong sign in one of them shows as a missed end point.
 */
#include "game/play/cut/CutArc.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace atelier {
namespace {
// Turning a point about +y by the yaw, as the pivot does.
Vec3 Turn(const Vec3& p, float yawDeg) {
    // A positive yaw turns +z towards +x: 90 degrees take (0, 0, 1) to (1, 0, 0).
    const Quat q = glm::angleAxis(glm::radians(yawDeg), Vec3(0, 1, 0));
    return q * p;
}

TEST(CutArc, TheArcInEndsOnTheEndPointFromTheRestingViewInFront) {
    // From the resting view in front of her (-z) to segments all round her.
    const Vec3 start(0, 1.2f, -2.0f);
    for (const Vec3 end : {Vec3(0.6f, 0.5f, -0.7f), Vec3(-0.6f, 0.5f, -0.7f), Vec3(0.8f, 0.5f, 0.3f),
                           Vec3(-0.5f, 0.6f, 0.7f), Vec3(0.05f, 0.4f, 0.9f)}) {
        const Vec3 target = CutArc::TargetPoint(start, end);
        EXPECT_FLOAT_EQ(target.y, end.y);
        // A turn about y changes neither height nor distance from the axis, so the target must
        // already share both with the end. For the first end the distance is sqrt(0.36 + 0.49),
        // about 0.92.
        EXPECT_NEAR(glm::length(Vec2(target.x, target.z)), glm::length(Vec2(end.x, end.z)), 1e-5f);
        const Vec3 reached = Turn(target, CutArc::EnterYaw(start, end));
        EXPECT_NEAR(reached.x, end.x, 1e-4f) << end.x << "," << end.z;
        EXPECT_NEAR(reached.z, end.z, 1e-4f) << end.x << "," << end.z;
    }
}

TEST(CutArc, HorizontalAngleIgnoresHeightAndIsUnsigned) {
    EXPECT_NEAR(CutArc::HorizontalAngle(Vec3(1, 5, 0), Vec3(0, -3, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(CutArc::HorizontalAngle(Vec3(0, 0, 1), Vec3(0, 0, -1)), 180.0f, 1e-3f);
    // A purely vertical vector has no horizontal direction, and the angle is then defined as 0.
    EXPECT_FLOAT_EQ(CutArc::HorizontalAngle(Vec3(0, 1, 0), Vec3(1, 0, 0)), 0.0f);
}

TEST(CutArc, TheCameraTurnsBackTheWayItsSideAsksAndRecordsIt) {
    // The sign of the point's x chooses the side: x = -0.5 gives yaw -40 with rotateDir true, x =
    // 0.5 gives +40 with false.
    const auto left = CutArc::OutCameraYaw(Vec3(-0.5f, 1, -0.2f), 40);
    EXPECT_FLOAT_EQ(left.yaw, -40);
    EXPECT_TRUE(left.rotateDir);
    const auto right = CutArc::OutCameraYaw(Vec3(0.5f, 1, 0.2f), 40);
    EXPECT_FLOAT_EQ(right.yaw, 40);
    EXPECT_FALSE(right.rotateDir);
    // Turning back from either side brings a camera behind her to the front.
    for (const Vec3 from : {Vec3(-0.7f, 1, 0.5f), Vec3(0.7f, 1, 0.5f)}) {
        const Vec3 rest(0, 1, -2.6f);
        const Vec3 target = CutArc::TargetPoint(from, rest);
        // The unsigned angle gets its direction from the target's side. From (0.7, 0.5) to the
        // front it is about 125.5 degrees, turned positively by way of +x.
        const auto turn = CutArc::OutCameraYaw(target, CutArc::HorizontalAngle(from, rest));
        const Vec3 reached = Turn(target, turn.yaw);
        EXPECT_NEAR(reached.x, rest.x, 1e-4f);
        EXPECT_NEAR(reached.z, rest.z, 1e-4f);
    }
}

// rotateDir matters only where z is above 0: false then gives a positive yaw and true a negative
// one. In the other rows the sign follows x alone.
TEST(CutArc, TheScissorsMatchTheCameraTurnByTheTable) {
    struct Case {
        Vec3 target;
        bool rotateDir;
        float expected;
    };
    const float a = 30;
    const Case cases[] = {
        {Vec3(-1, 0, 1), false, a + 360}, {Vec3(-1, 0, 1), true, -a},
        {Vec3(1, 0, 1), false, a},        {Vec3(1, 0, 1), true, a - 360},
        {Vec3(0, 0, 1), false, a},        {Vec3(0, 0, 1), true, a - 360}, // x = 0 counts as not < 0
        {Vec3(-1, 0, -1), false, -a},     {Vec3(-1, 0, -1), true, -a},
        {Vec3(1, 0, -1), false, a},       {Vec3(1, 0, -1), true, a},
        {Vec3(-1, 0, 0), false, -a},      {Vec3(-1, 0, 0), true, -a}, // z = 0 counts as not > 0
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CutArc::OutScissorsYaw(c.target, a, c.rotateDir), c.expected)
            << c.target.x << "," << c.target.z << " rotateDir " << c.rotateDir;
}

// A point on the axis gives no direction to leave in, so the front, -z, is used. The distance
// comes from the second point: sqrt(0.09 + 0.16) = 0.5.
TEST(CutArc, AnObjectOnTheAxisLeavesTowardsTheFront) {
    const Vec3 target = CutArc::TargetPoint(Vec3(0, 0.3f, 0), Vec3(0.3f, 1, 0.4f));
    EXPECT_NEAR(target.x, 0, 1e-6f);
    EXPECT_NEAR(target.z, -0.5f, 1e-6f);
}
} // namespace
} // namespace atelier
