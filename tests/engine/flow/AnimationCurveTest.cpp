#include "engine/flow/AnimationCurve.hpp"

#include <gtest/gtest.h>
#include <limits>

using namespace atelier;

TEST(AnimationCurve, HermiteBetweenKeysAndConstantOutside) {
    // Keys out of order on purpose: the curve sorts them.
    AnimationCurve c({{2, 1, 0, 0}, {0, 0, 0, 2}, {1, 2, -1, -1}});
    // Segment 0..1: p0 = 0, m0 = 2, p1 = 2, m1 = -1, dt = 1; at s = 0.25:
    // h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875 → 0.28125 + 0.3125 + 0.046875.
    EXPECT_NEAR(c.Evaluate(0.25f), 0.640625f, 1e-6f);
    // Segment 1..2 with flat end: p0 = 2, m0 = -1, p1 = 1, m1 = 0; at s = 0.5 → 1.5 - 0.125.
    EXPECT_NEAR(c.Evaluate(1.5f), 1.375f, 1e-6f);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(-3), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(9), 1);
}

TEST(AnimationCurve, FactoriesStepsAndDegenerateCurves) {
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1, 1e-6f);
    // Flat tangents give the smooth step 3s² - 2s³.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-6f);
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1) << "an infinite tangent holds the value until the next key";
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    AnimationCurve one;
    one.AddKey({0.3f, 7, 0, 0});
    EXPECT_FLOAT_EQ(one.Evaluate(0), 7);
    EXPECT_FLOAT_EQ(one.Evaluate(1), 7);
    one.AddKey({0.1f, 3, 0, 0});
    EXPECT_FLOAT_EQ(one.Keys().front().time, 0.1f) << "AddKey keeps keys sorted";
    EXPECT_THROW(one.AddKey({std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}), std::invalid_argument);
}
