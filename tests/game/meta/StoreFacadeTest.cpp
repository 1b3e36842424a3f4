/*
 * Checks how saved id lists, joined with plus signs, become the ids the store shows for each
 * category.
 */
#include "game/meta/StoreFacade.hpp"

#include "UnlockTestKit.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
TEST(StoreFacade, SplitsAnIdListAtPlus) {
    struct Case {
        std::string list;
        std::vector<std::string> ids;
    };
    // Empty pieces are dropped, so doubled, trailing or lone plus signs yield no ids of their own.
    for (const Case& c : std::vector<Case>{{"", {}},
                                           {"4_1_1", {"4_1_1"}},
                                           {"6_1+6_2", {"6_1", "6_2"}},
                                           {"8_1+8_2+8_3", {"8_1", "8_2", "8_3"}},
                                           {"5_2++5_7+", {"5_2", "5_7"}}, // a damaged save shows no blank slot
                                           {"+", {}}})
        EXPECT_EQ(StoreFacade::SplitIdList(c.list), c.ids) << '"' << c.list << '"';
}

TEST(StoreFacade, EachCategoryReadsItsOwnSavedList) {
    unlock_test::UnlockKit kit;
    // The store is created once and asked again after the save has changed, so the later
    // expectations hold only if it reads the save on each call.
    StoreFacade store{*kit.save, kit.configRead};
    // A new player's collection.
    EXPECT_EQ(store.M_IDListOfTools(), (std::vector<std::string>{"4_1_1"}));
    EXPECT_EQ(store.M_IDListOfPaintColor(), (std::vector<std::string>{"5_2"}));
    EXPECT_EQ(store.M_IDListOfBrushTexture(), (std::vector<std::string>{"6_1", "6_2"}));
    EXPECT_EQ(store.M_IDListOfPearl(), (std::vector<std::string>{"7_1", "7_2"}));
    EXPECT_EQ(store.M_IDListOfNailTexture(), (std::vector<std::string>{"8_1", "8_2", "8_3"}));

    // Unlocks show in the order they were gained; an emptied list is no ids at all.
    kit.facade.M_GetObjWithProgressBar(); // 4_2_2
    // Written straight into the save to imitate a list with nothing in it. The result must be no
    // ids, not one empty id.
    kit.save->M_ListOfUnlockObjOfPearl() = "";
    EXPECT_EQ(store.M_IDListOfTools(), (std::vector<std::string>{"4_1_1", "4_2_2"}));
    EXPECT_TRUE(store.M_IDListOfPearl().empty());
}
} // namespace
} // namespace atelier
