/*
 * Checks the values the in-game data starts with and the rule by which JudgeVip sets the VIP flag
 * from the saved level.
 */
#include "game/content/Module_DataInGame.hpp"

#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/Module_DataSave.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
class Module_DataInGameTest : public ::testing::Test {
protected:
    // JudgeVip works from the saved level, which cannot be used until the save is initialized.
    Module_DataInGameTest() { save.Initialize(); }

    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger logger;
    Module_DataSave save{prefs, readOnly, logger};
    Module_DataInGame inGame{save};
};

TEST_F(Module_DataInGameTest, StartsWithTheInitialValues) {
    EXPECT_EQ(inGame.Step(), 0);
    EXPECT_FALSE(inGame.StepComplete().Value());
    EXPECT_EQ(inGame.SuccessCoin().Value(), 100);
    EXPECT_FALSE(inGame.IsVip().Value());
    EXPECT_EQ(inGame.Process().Value(), -10);
    EXPECT_FALSE(inGame.m_ShouldAutoOpenFurniturePanel);
}

TEST_F(Module_DataInGameTest, JudgeVipFollowsLevelsPastTwelveThatAreMultiplesOfSeven) {
    const struct {
        int level;
        // 7 and -14 are multiples of seven but not past twelve, 13 is past twelve but no multiple,
        // and 14 is the first level to meet both conditions.
        bool vip;
    } cases[] = {{0, false}, {7, false}, {12, false}, {13, false}, {14, true},
                 {15, false}, {21, true}, {28, true}, {-14, false}};
    for (const auto& c : cases) {
        inGame.IsVip() = !c.vip; // a stale value must be overwritten either way
        save.Level() = c.level;
        inGame.JudgeVip();
        EXPECT_EQ(inGame.IsVip().Value(), c.vip) << "level " << c.level;
    }
}
} // namespace
} // namespace atelier
