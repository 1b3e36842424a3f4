/*
 * Pins the level arithmetic that decides when the two special offers appear, by setting the saved
 * level and the VIP switch and asking the module directly. The kit swaps in a tiny in-memory
 * config, so no level asset is read. The answers depend on the saved level, on a saved index for
 * each offer, and for the salesman also on the VIP switch.
 */
#include "game/meta/Module_SpecialEvent.hpp"

#include "UnlockTestKit.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
// Members are built in declaration order after the base kit, so each one may take references to
// those above it; reordering them would hand out references to unbuilt objects.
struct SpecialEventKit : unlock_test::UnlockKit {
    SpecialEventKit() { gameConfigRead.Adopt(GameConfig{{{1, "1_1_1"}}, {{1, SingleLevel{}}}, {}, {}, {}}); }
    void At(int level, bool vip = false) {
        save->Level() = level;
        inGame.IsVip() = vip;
    }
    Module_DataInGame inGame{*save};
    GameConfigRead gameConfigRead{cache, logger};
    LevelFacade levelFacade{*save, inGame, gameConfigRead};
    Module_SpecialEvent special{levelFacade, facade};
};

struct LevelRule {
    int level;
    bool expected;
};

// Levels 17 + 3k qualify, as 101 = 17 + 28 * 3 does. Level 14 fits the step but lies below the
// start, so it checks the lower bound.
TEST(Module_SpecialEvent, LotteryFollowsEveryThirdLevelFrom17) {
    SpecialEventKit kit;
    for (LevelRule r : {LevelRule{2, false}, {14, false}, {15, false}, {16, false}, {17, true}, {18, false}, {19, false},
                        {20, true}, {23, true}, {101, true}}) {
        kit.At(r.level);
        EXPECT_EQ(kit.special.M_1Of3(), r.expected) << "level " << r.level;
    }
}

TEST(Module_SpecialEvent, SalesmanComesAtCounters10And17And24) {
    SpecialEventKit kit;
    for (LevelRule r : {LevelRule{3, false}, {8, false}, {9, false}, {10, true}, {11, false}, {17, true}, {24, true}, {31, true}}) {
        kit.At(r.level);
        EXPECT_EQ(kit.special.M_ModelsTake(), r.expected) << "level " << r.level;
    }
}

TEST(Module_SpecialEvent, NoSalesmanBeforeAVipLevel) {
    SpecialEventKit kit;
    kit.At(10, true);
    EXPECT_FALSE(kit.special.M_ModelsTake());
    // The lottery rule does not look at the VIP switch (the success panel asks before it is set).
    kit.At(17, true);
    EXPECT_TRUE(kit.special.M_1Of3());
}

TEST(Module_SpecialEvent, NoOfferOnceItsRouteIsExhausted) {
    SpecialEventKit kit;
    kit.save->M_IndexOfUnlockObjWith1Of3() = -1;
    kit.save->M_IndexOfUnlockObjWithModelsTake() = -1;
    // Level 17 satisfies both rules (17 itself, and 10 + 7), so the -1 indices alone cause the two
    // refusals.
    kit.At(17);
    EXPECT_FALSE(kit.special.M_1Of3());
    EXPECT_FALSE(kit.special.M_ModelsTake());
    // Each route answers for itself.
    kit.save->M_IndexOfUnlockObjWithModelsTake() = 2;
    EXPECT_TRUE(kit.special.M_ModelsTake());
}

// The ordinal is (level - 17) / 3 + 1 in whole numbers: 19 gives 0 + 1 = 1, and 50 gives 11 + 1 =
// 12.
TEST(Module_SpecialEvent, LotteryOrdinalCountsFromLevel17) {
    SpecialEventKit kit;
    for (auto [level, count] : {std::pair{17, 1}, {18, 1}, {19, 1}, {20, 2}, {23, 3}, {50, 12}}) {
        kit.At(level);
        EXPECT_EQ(kit.special.M_get1Of3Count(), count) << "level " << level;
    }
}

// The results fit (level + first) % second == 0: at level 6, 6 % 3 and 7 % 7 are 0, while 7 % 3 is
// 1. A zero divisor must throw, since integer division by zero is undefined in C++.
TEST(Module_SpecialEvent, DivisibilityRuleAndItsGuard) {
    SpecialEventKit kit;
    kit.At(6);
    EXPECT_TRUE(kit.special.M_getBool(0, 3));
    EXPECT_TRUE(kit.special.M_getBool(1, 7));
    EXPECT_FALSE(kit.special.M_getBool(1, 3));
    EXPECT_THROW(kit.special.M_getBool(1, 0), std::invalid_argument);
}
} // namespace
} // namespace atelier
