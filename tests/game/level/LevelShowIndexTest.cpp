/*
 * Checks how a running level number is shown as a day and a level within that day. The number
 * comes either from the saved shown level, which is followed after Initialize, or straight from
 * Analyse. Days have four levels unless a day table sets other lengths, and a table must be in
 * place before levels are worked out with it.
 */
#include "game/level/LevelShowIndex.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/Module_DataSave.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace atelier {
namespace {
class LevelShowIndexTest : public ::testing::Test {
protected:
    LevelShowIndexTest() { save.Initialize(); }

    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger logger;
    Module_DataSave save{prefs, readOnly, logger};
    LevelShowIndex days{save};
};

// One level number with the expected day, place in the day, length of the day and whether it
// closes the day, which is so when small equals smallMax.
struct DayCase {
    int level;
    int big;
    int small;
    int smallMax;
    bool last;
};

TEST_F(LevelShowIndexTest, FourLevelsMakeADay) {
    days.Initialize();
    // Level 8, for example, has 7 levels before it: 7 / 4 gives one full day, so it is day 2, and
    // the remainder 3 makes it the fourth level.
    const DayCase cases[] = {{1, 1, 1, 4, false}, {3, 1, 3, 4, false}, {4, 1, 4, 4, true},  {5, 2, 1, 4, false},
                             {8, 2, 4, 4, true},  {9, 3, 1, 4, false}, {12, 3, 4, 4, true}, {13, 4, 1, 4, false}};
    for (const DayCase& c : cases) {
        save.ShowLevel() = c.level; // followed as it changes
        EXPECT_EQ(days.ShowLevelBig(), c.big) << "level " << c.level;
        EXPECT_EQ(days.ShowLevelSmall(), c.small) << "level " << c.level;
        EXPECT_EQ(days.ShowLevelSmallMax(), c.smallMax) << "level " << c.level;
        EXPECT_EQ(days.IsLastSmallLevel(), c.last) << "level " << c.level;
    }
}

TEST_F(LevelShowIndexTest, TheSavedShownLevelCountsAtOnce) {
    // Set before Initialize, so the value already saved must be taken over and not just later
    // changes.
    save.ShowLevel() = 8;
    days.Initialize();
    EXPECT_EQ(days.ShowLevelBig(), 2);
    EXPECT_TRUE(days.IsLastSmallLevel());
}

TEST_F(LevelShowIndexTest, LaterStretchesCountFromTheLevelsBeforeThem) {
    // Days 1-2 have 4 levels (8 levels), days 3-4 have 2 (4 levels), from day 5 on 3 a day.
    days.SetDayTable({{5, 3}, {1, 4}, {3, 2}});
    days.Initialize();
    const DayCase cases[] = {{8, 2, 4, 4, true},  {9, 3, 1, 2, false},  {10, 3, 2, 2, true},
                             {12, 4, 2, 2, true}, {13, 5, 1, 3, false}, {18, 6, 3, 3, true}};
    for (const DayCase& c : cases) {
        days.Analyse(c.level);
        EXPECT_EQ(days.ShowLevelBig(), c.big) << "level " << c.level;
        EXPECT_EQ(days.ShowLevelSmall(), c.small) << "level " << c.level;
        EXPECT_EQ(days.ShowLevelSmallMax(), c.smallMax) << "level " << c.level;
        EXPECT_EQ(days.IsLastSmallLevel(), c.last) << "level " << c.level;
    }
}

TEST_F(LevelShowIndexTest, ADamagedSaveShowsTheFirstLevelAndABadTableIsRefused) {
    days.Initialize();
    // Levels start at 1; zero and negative numbers are shown as day 1, level 1 and do not give a
    // day 0.
    days.Analyse(0);
    EXPECT_EQ(days.ShowLevelBig(), 1);
    EXPECT_EQ(days.ShowLevelSmall(), 1);
    days.Analyse(-7);
    EXPECT_EQ(days.ShowLevelBig(), 1);
    // Refused are a day without levels, a table that leaves day 1 uncovered, and an empty table.
    EXPECT_THROW(days.SetDayTable({{1, 0}}), std::invalid_argument);
    EXPECT_THROW(days.SetDayTable({{2, 4}}), std::invalid_argument);
    EXPECT_THROW(days.SetDayTable({}), std::invalid_argument);
}
} // namespace
} // namespace atelier
