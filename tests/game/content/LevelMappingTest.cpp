#include "game/content/LevelMapping.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace atelier {
namespace {
TEST(LevelMapping, LevelsRunThroughTheKeysAndStartAgain) {
    struct Case {
        int level, count, key;
    };
    const Case cases[] = {
        {1, 30, 1}, {29, 30, 29}, {30, 30, 30}, {31, 30, 1}, {60, 30, 30}, {61, 30, 1},
        {1, 1, 1},  {7, 1, 1},
        // A damaged save (0 or below) still lands on a key that exists.
        {0, 30, 30}, {-1, 30, 29}, {-30, 30, 30},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelKeyFor(c.level, c.count), c.key) << c.level << " of " << c.count;
}

TEST(LevelMapping, VipEntriesAreUsedInTurnFromOne) {
    int vip = 0; // the saved VipLevel starts at 0
    std::vector<int> played;
    for (int i = 0; i < 7; ++i) played.push_back(vip = NextVipLevel(vip, 3));
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(NextVipLevel(9, 3), 1);  // VIP entries removed since the save was written
    EXPECT_EQ(NextVipLevel(-4, 3), 1);
}

TEST(LevelMapping, NoEntriesIsAClearError) {
    EXPECT_THROW(LevelKeyFor(5, 0), std::invalid_argument);
    EXPECT_THROW(NextVipLevel(0, -1), std::invalid_argument);
    try {
        LevelKeyFor(5, 0);
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "level mapping: no level entries (count 0) for level 5");
    }
}
} // namespace
} // namespace atelier
