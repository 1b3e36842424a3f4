// Vector curves: linear, Hermite and step sampling between keys, smooth tangents.
#include "engine/anim/VectorCurve.hpp"

#include <gtest/gtest.h>

using namespace atelier;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(VectorCurve, InterpolatesLinearHermiteAndStepBetweenKeysAndHoldsOutside) {
    struct Case {
        CurveInterpolation mode;
        float time;
        Vec3 expected;
    };
    // Keys (0, 0) and (2, 4) with Hermite tangents 0 at both ends: a smooth step.
    const Case cases[] = {
        {CurveInterpolation::Linear, 0.5f, {1, 0, -1}},  {CurveInterpolation::Linear, 1.0f, {2, 0, -2}},
        {CurveInterpolation::Hermite, 0.5f, {0.625f, 0, -0.625f}}, {CurveInterpolation::Hermite, 1.0f, {2, 0, -2}},
        {CurveInterpolation::Step, 1.9f, {0, 0, 0}},     {CurveInterpolation::Linear, -1.0f, {0, 0, 0}},
        {CurveInterpolation::Hermite, 5.0f, {4, 0, -4}},
    };
    for (const Case& c : cases) {
        // The key at 2 s is given before the one at 0, so the curve has to sort its keys. Hermite
        // at 0.5 s is a quarter of the way: 3 * 0.25² - 2 * 0.25³ = 0.15625, times 4 gives 0.625.
        // Times -1 and 5 lie outside and take the nearest key's value.
        VectorCurve curve({{2, {4, 0, -4}, Vec3(0), Vec3(0)}, {0, {0, 0, 0}, Vec3(0), Vec3(0)}}, c.mode);
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " at " << c.time);
        ExpectNear(curve.Evaluate(c.time), c.expected);
    }
}

TEST(VectorCurve, SmoothTangentsFollowTheNeighboursSoAStraightRunStaysStraight) {
    VectorCurve curve({}, CurveInterpolation::Hermite);
    for (int i = 0; i <= 3; ++i) curve.AddKey(static_cast<float>(i), Vec3(static_cast<float>(i) * 2, 0, 0));
    // The keys lie on a line of slope 2, so each tangent must come out as 2, also at the ends,
    // where there is a neighbour on one side only. With a last tangent of 0 the value at 2.5 s
    // would be 5.25 and not 5.
    curve.SmoothTangents();
    ExpectNear(curve.Evaluate(1.25f), {2.5f, 0, 0});
    ExpectNear(curve.Evaluate(2.5f), {5.0f, 0, 0});
}
