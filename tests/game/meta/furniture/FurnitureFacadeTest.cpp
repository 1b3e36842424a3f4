/*
 * Checks the rules by which an upgrade event changes the saved furniture, without building a room.
 * For each group the save holds the level to be bought next and a list that gives the level shown
 * in each of four slots, with -1 for empty. An upgrade writes the current level into its
 * configured slot and then raises the level, until no configured level is left.
 */
#include "FurnitureTestKit.hpp"
#include "game/types/events/Event_UpgradeFurnitureLevel.hpp"

namespace atelier {
namespace {
using furniture_test::FurnitureFixture;

class FurnitureFacadeTest : public FurnitureFixture {};

TEST_F(FurnitureFacadeTest, ANewPlayerHasEmptySlotsAndLevelOneEverywhere) {
    StartUp();
    EXPECT_EQ(save.M_ListOfFurnitureShowOfLeft().Value(), "-1_-1_-1_-1");
    EXPECT_EQ(save.M_ListOfFurnitureShowOfMiddle().Value(), "-1_-1_-1_-1");
    EXPECT_EQ(save.M_ListOfFurnitureShowOfRight().Value(), "-1_-1_-1_-1");
    for (FurnitureLocation g : {FurnitureLocation::Left, FurnitureLocation::Middle, FurnitureLocation::Right}) {
        EXPECT_EQ(facade.M_FurnitureLevelOf(g), 1) << ToString(g);
        EXPECT_FALSE(facade.M_IsMaxOf(g)) << ToString(g);
        EXPECT_EQ(facade.M_ListOfFurnitureOf(g), (std::vector<std::string>{"-1", "-1", "-1", "-1"})) << ToString(g);
    }
    EXPECT_EQ(facade.M_PriceOfLeft(), 300);
    EXPECT_EQ(facade.M_MaxLevelOfMiddle(), 5);
    EXPECT_EQ(facade.M_ResNameOfMiddle(2), "Test_B");
}

TEST_F(FurnitureFacadeTest, AnUpgradeSavesTheSlotListAndTheNextLevelTogether) {
    StartUp();
    bus.Publish(Event_UpgradeFurnitureLevel{FurnitureLocation::Middle});
    bus.Publish(Event_UpgradeFurnitureLevel{FurnitureLocation::Middle});
    // Level 1 went to slot 0 and level 2 to slot 1, which leaves level 3 as the next to buy.
    EXPECT_EQ(store.GetString("ListOfFurnitureShowOfMiddle", ""), "1_2_-1_-1");
    // The middle group's key has no "Of".
    EXPECT_EQ(store.GetInt("FurnitureLevelMiddle", 0), 3);
    EXPECT_EQ(save.M_FurnitureLevelOfLeft().Value(), 1);
    EXPECT_EQ(save.M_ListOfFurnitureShowOfLeft().Value(), "-1_-1_-1_-1");
}

TEST_F(FurnitureFacadeTest, TheNewerLevelTakesOverASharedSlot) {
    StartUp();
    bus.Publish(Event_UpgradeFurnitureLevel{FurnitureLocation::Left});
    EXPECT_EQ(save.M_ListOfFurnitureShowOfLeft().Value(), "-1_1_-1_-1");
    bus.Publish(Event_UpgradeFurnitureLevel{FurnitureLocation::Left});
    // Levels 1 and 2 of the left group share slot 1, so the second upgrade overwrites the first
    // instead of filling another slot.
    EXPECT_EQ(save.M_ListOfFurnitureShowOfLeft().Value(), "-1_2_-1_-1");
    EXPECT_TRUE(facade.M_IsMaxOf(FurnitureLocation::Left));
}

TEST_F(FurnitureFacadeTest, AGroupAtItsMaximumIgnoresFurtherUpgrades) {
    StartUp();
    // Level 2 has no entry in the right group, so the group counts as complete: the event changes
    // nothing and asking for a price throws.
    save.M_FurnitureLevelOfRight().SetValue(2);
    bus.Publish(Event_UpgradeFurnitureLevel{FurnitureLocation::Right});
    EXPECT_EQ(save.M_FurnitureLevelOfRight().Value(), 2);
    EXPECT_EQ(save.M_ListOfFurnitureShowOfRight().Value(), "-1_-1_-1_-1");
    EXPECT_THROW(facade.M_PriceOfRight(), std::out_of_range);
}

TEST_F(FurnitureFacadeTest, ShortSavedListsAreRepairedAndLongOnesKept) {
    // Two entries are padded with -1 to four, whereas the five entries below stay as they are, so
    // no saved value is cut off.
    store.SetString("ListOfFurnitureShowOfLeft", "1_2");
    store.SetString("ListOfFurnitureShowOfRight", "1_-1_-1_-1_7");
    StartUp();
    EXPECT_EQ(save.M_ListOfFurnitureShowOfLeft().Value(), "1_2_-1_-1");
    EXPECT_EQ(save.M_ListOfFurnitureShowOfRight().Value(), "1_-1_-1_-1_7");
}
} // namespace
} // namespace atelier
