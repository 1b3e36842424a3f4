#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <array>

namespace atelier {
// A seed names the same draws on every platform the game is built for (the desktop's standard
// library and the browser's): the values below were read from both builds.
TEST(RandomTest, ASeedDrawsTheSameNumbersEverywhere) {
    Random r(7);
    const std::array<int, 6> ints{5, 0, 8, 6, 1, 8};
    for (int expected : ints) EXPECT_EQ(r.Range(0, 10), expected);
    const std::array<float, 3> floats{2.16261482f, 2.50355244f, -0.714209795f};
    for (float expected : floats) EXPECT_FLOAT_EQ(r.Range(-2.0f, 3.0f), expected);
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndEmptyRangesGiveTheirMinimum) {
    Random r(1);
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        const float f = r.Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LT(f, 0.75f);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    // The widest range int allows draws without overflow.
    const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
    // Every value of a small range comes up.
    std::array<int, 3> seen{};
    for (int i = 0; i < 300; ++i) ++seen[static_cast<std::size_t>(r.Range(0, 3))];
    for (int count : seen) EXPECT_GT(count, 60);
}
} // namespace atelier
