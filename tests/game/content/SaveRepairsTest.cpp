/*
 * Pins how two strings from a save are brought up to the length the game expects. A furniture slot
 * list is filled with "-1" up to four entries, an unlock status with trailing zeros up to the
 * object count. Both repairs work in place on an Observable and leave longer values as they are.
 */
#include "game/content/SaveRepairs.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
TEST(SaveRepairs, FurnitureSlotListGetsFourSlots) {
    const struct {
        const char* stored;
        const char* repaired;
    } cases[] = {
        {"", "-1_-1_-1_-1"},
        {"3", "3_-1_-1_-1"},
        {"1_2", "1_2_-1_-1"},
        {"1_-1_2", "1_-1_2_-1"},
        {"1_2_3_4", "1_2_3_4"},
        {"1_2_3_4_5", "1_2_3_4_5"},
    };
    for (const auto& c : cases) {
        // A "-1" already in the list counts as a slot: "1_-1_2" holds three and gains one.
        Observable<std::string> list{c.stored};
        SaveRepairs::RepairFurnitureSlotList(list);
        EXPECT_EQ(list.Value(), c.repaired) << "stored \"" << c.stored << "\"";
    }
}

TEST(SaveRepairs, IntactSlotListIsNotRewritten) {
    Observable<std::string> list{"1_2_3_4"};
    int notifications = 0;
    // Subscribing delivers the current value at once, so the counter stands at 1 before the repair
    // runs.
    auto sub = list.Subscribe([&](const std::string&) { ++notifications; });
    SaveRepairs::RepairFurnitureSlotList(list);
    EXPECT_EQ(notifications, 1); // only the delivery at subscription
}

TEST(SaveRepairs, UnlockStatusIsPaddedWithZeros) {
    const struct {
        const char* stored;
        int count;
        const char* padded;
    } cases[] = {
        {"", 3, "000"},
        {"10100", 7, "1010000"}, // the list grew from 5 to 7 objects: earlier unlocks stay
        {"11", 2, "11"},
        {"1101", 2, "1101"},
        {"1", 0, "1"},
    };
    for (const auto& c : cases) {
        Observable<std::string> status{c.stored};
        SaveRepairs::PadUnlockStatus(status, c.count);
        EXPECT_EQ(status.Value(), c.padded) << "stored \"" << c.stored << "\" to " << c.count;
    }
}

TEST(SaveRepairs, NegativeCountIsRejected) {
    Observable<std::string> status{"1"};
    // Zero is accepted and changes nothing; below zero throws.
    EXPECT_THROW(SaveRepairs::PadUnlockStatus(status, -1), std::invalid_argument);
}
} // namespace
} // namespace atelier
