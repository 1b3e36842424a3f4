/*
 * Checks the easing functions against a table of expected values at three inner times, then at
 * both ends and beyond them. Each row of kRows is evaluated at the times in kTimes, and the
 * curve's name is attached to any failure.
 */
#include "engine/flow/Ease.hpp"

#include <array>
#include <gtest/gtest.h>

using namespace atelier;

namespace {
struct EaseRow {
    Ease ease;
    std::array<float, 3> at; // closed-form values at t = 0.2, 0.5, 0.7
};
// Worked out independently from the textbook formulas (back overshoot 1.70158, elastic periods 0.3
// and 0.45).
constexpr EaseRow kRows[] = {
    {Ease::Linear, {0.2f, 0.5f, 0.7f}},
    {Ease::InSine, {0.04894348f, 0.2928932f, 0.5460095f}},
    {Ease::OutSine, {0.309017f, 0.7071068f, 0.8910065f}},
    {Ease::InOutSine, {0.0954915f, 0.5f, 0.7938926f}},
    {Ease::InQuad, {0.04f, 0.25f, 0.49f}},
    {Ease::OutQuad, {0.36f, 0.75f, 0.91f}},
    {Ease::InOutQuad, {0.08f, 0.5f, 0.82f}},
    {Ease::InCubic, {0.008f, 0.125f, 0.343f}},
    {Ease::OutCubic, {0.488f, 0.875f, 0.973f}},
    {Ease::InOutCubic, {0.032f, 0.5f, 0.892f}},
    {Ease::InBack, {-0.04645056f, -0.0876975f, 0.09286774f}},
    {Ease::OutBack, {0.7058022f, 1.087697f, 1.0802f}},
    {Ease::InOutBack, {-0.09255566f, 0.5f, 1.078833f}},
    {Ease::InElastic, {-0.001953125f, -0.015625f, 0.125f}},
    {Ease::OutElastic, {1.125f, 1.015625f, 1.003906f}},
    {Ease::InOutElastic, {-0.00390625f, 0.5f, 0.9760611f}},
};
// Paired by index with EaseRow::at, so the two must keep the same order.
constexpr float kTimes[] = {0.2f, 0.5f, 0.7f};
} // namespace

TEST(Ease, MatchesClosedFormsAndKeepsItsEnds) {
    for (const EaseRow& row : kRows) {
        SCOPED_TRACE(std::string(EaseName(row.ease)));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(EvaluateEase(row.ease, kTimes[i]), row.at[i], 2e-6f) << "t=" << kTimes[i];
        // The ends allow for rounding, unlike the comparisons outside the range.
        EXPECT_NEAR(EvaluateEase(row.ease, 0), 0, 1e-6f);
        EXPECT_NEAR(EvaluateEase(row.ease, 1), 1, 1e-6f);
        // Outside 0..1 the ends hold (a tween never asks for more, a curve-less caller might).
        EXPECT_EQ(EvaluateEase(row.ease, -0.5f), EvaluateEase(row.ease, 0));
        // Only the time is held to 0..1, not the result: OutBack rightly gives 1.087697 at 0.5.
        // Equality is exact because a time of 1.5 must give the very value that 1 gives.
        EXPECT_EQ(EvaluateEase(row.ease, 1.5f), EvaluateEase(row.ease, 1));
    }
}
