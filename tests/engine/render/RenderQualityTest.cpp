// The quality levels' settings and the governor that picks one from measured frame times.
#include "engine/render/RenderQuality.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
constexpr double kBudget = 1000.0 / 30.0;

// Feeds `frames` frames of `ms` each; returns the changes in order.
std::vector<RenderQuality> Feed(QualityGovernor& g, double ms, int frames) {
    std::vector<RenderQuality> changes;
    for (int i = 0; i < frames; ++i)
        if (auto q = g.Frame(ms)) changes.push_back(*q);
    return changes;
}

TEST(RenderQuality, LevelsNameParseAndSpendLessGoingDown) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        EXPECT_EQ(ParseRenderQuality(ToString(q)), q);
    EXPECT_FALSE(ParseRenderQuality("auto"));
    EXPECT_FALSE(ParseRenderQuality("High"));

    RenderSettings low, medium, high;
    low.shadowDistance = medium.shadowDistance = high.shadowDistance = 7.5f;
    ApplyRenderQuality(low, RenderQuality::Low);
    ApplyRenderQuality(medium, RenderQuality::Medium);
    ApplyRenderQuality(high, RenderQuality::High);
    // High is what the renderer draws when nobody chose: screenshots keep that look.
    const RenderSettings reference;
    EXPECT_EQ(high.shadowMapSize, reference.shadowMapSize);
    EXPECT_EQ(high.shadowFilterTaps, reference.shadowFilterTaps);
    EXPECT_EQ(high.windowResolution, reference.windowResolution);
    EXPECT_GT(high.shadowFilterTaps, medium.shadowFilterTaps);
    EXPECT_GT(medium.shadowFilterTaps, low.shadowFilterTaps);
    EXPECT_GE(low.shadowFilterTaps, 1) << "low still draws shadows";
    EXPECT_LT(low.windowResolution, 1.0f);
    EXPECT_GE(low.windowResolution, 0.5f);
    // The level leaves the game's own values alone.
    EXPECT_FLOAT_EQ(low.shadowDistance, 7.5f);
}

TEST(RenderQualityGovernor, StepsDownFromTheMedianNotFromOneSlowFrame) {
    QualityGovernor g(RenderQuality::High);
    // A level loading: a few very slow frames among fast ones change nothing.
    std::vector<RenderQuality> changes;
    for (int i = 0; i < 120; ++i)
        if (auto q = g.Frame(i % 10 == 0 ? 400.0 : kBudget * 0.6)) changes.push_back(*q);
    EXPECT_TRUE(changes.empty());
    // Steadily over the budget: one level down after a window of frames.
    changes = Feed(g, kBudget * 1.2, 29);
    EXPECT_TRUE(changes.empty());
    changes = Feed(g, kBudget * 1.2, 1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], RenderQuality::Medium);
    // Still slow: low, and no lower.
    changes = Feed(g, kBudget * 1.2, 200);
    EXPECT_EQ(changes, std::vector<RenderQuality>{RenderQuality::Low});
    EXPECT_EQ(g.Current(), RenderQuality::Low);
}

TEST(RenderQualityGovernor, FarOverTheBudgetDropsTwoLevelsAtOnce) {
    QualityGovernor g(RenderQuality::High);
    EXPECT_EQ(Feed(g, kBudget * 3.7, 30), std::vector<RenderQuality>{RenderQuality::Low});
}

TEST(RenderQualityGovernor, ClimbsBackOnlyToLevelsNeverLeftForBeingSlow) {
    // Started low on a fast machine: climbs to high.
    QualityGovernor fast(RenderQuality::Low);
    EXPECT_EQ(Feed(fast, 5.0, 200), (std::vector<RenderQuality>{RenderQuality::Medium, RenderQuality::High}));
    // Between the thresholds nothing moves.
    QualityGovernor steady(RenderQuality::Medium);
    EXPECT_TRUE(Feed(steady, kBudget * 0.6, 300).empty());
    // Left high for being slow, then fast at medium: it stays at medium rather than swinging back.
    QualityGovernor g(RenderQuality::High);
    EXPECT_EQ(Feed(g, kBudget * 1.5, 30), std::vector<RenderQuality>{RenderQuality::Medium});
    EXPECT_TRUE(Feed(g, 5.0, 300).empty());
    EXPECT_EQ(g.Current(), RenderQuality::Medium);
    // From low it may climb to medium (never left for slowness) but not on to high.
    EXPECT_EQ(Feed(g, kBudget * 1.5, 40), std::vector<RenderQuality>{RenderQuality::Low});
    EXPECT_TRUE(Feed(g, 5.0, 300).empty()) << "medium was left for being slow too";
}
} // namespace
} // namespace atelier
