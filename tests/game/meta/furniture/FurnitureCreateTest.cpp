/*
 * Follows the furniture room from its delayed construction to the animated exchange of a piece.
 * The saved slot lists decide what stands in the room at the start; later an upgrade event first
 * changes the save and then, after a delay, the scene. Simulated time drives everything, so the
 * tests step to just before or just after a moment and inspect the nodes. Two tests build separate
 * saves and rooms by hand, because they need one per damaged list.
 */
#include "FurnitureTestKit.hpp"
#include "game/meta/furniture/FurnitureCreate.hpp"
#include "game/types/events/Event_UpgradeFurnitureLevel.hpp"

#include <stdexcept>

namespace atelier {
namespace {
class FurnitureCreateTest : public furniture_test::FurnitureFixture {
protected:
    // StartUp has to come first, since the room is built from the loaded save. The ASSERT leaves
    // only this helper when it fails, not the calling test.
    void Build() {
        create.Initialize();
        Seconds(FurnitureCreate::BuildDelay);
        ASSERT_NE(create.Base(), nullptr);
    }
    // The slot's piece (its first child not on its way out), or null.
    Node* PieceIn(FurnitureLocation group, int slot) {
        // Nodes marked for destruction can still be among the children, so they are skipped;
        // otherwise an outgoing piece would be taken for the current one.
        for (const auto& c : create.SlotOf(group, slot).Children())
            if (!c->IsDestroyPending()) return c.get();
        return nullptr;
    }
    int PiecesIn(FurnitureLocation group) {
        int n = 0;
        for (int s = 0; s < 4; ++s) n += PieceIn(group, s) ? 1 : 0;
        return n;
    }
    int Effects() {
        int n = 0;
        // Adds 1 for a child that has the effect's name and is not already marked for destruction.
        for (const auto& c : stage.idleRoom.Children()) n += c->Name() == FurnitureCreate::EffectName && !c->IsDestroyPending();
        return n;
    }

    FurnitureCreate create{stage, cache, scheduler, tweens, audio, facade};
};

TEST_F(FurnitureCreateTest, ANewPlayersRoomIsBuiltEmptyATenthOfASecondAfterStart) {
    StartUp();
    create.Initialize();
    // At 60 frames a second, the tenth of a second is over on the sixth frame, so five must still
    // leave no room.
    Frames(5);
    EXPECT_EQ(create.Base(), nullptr);
    Frames(1);
    ASSERT_NE(create.Base(), nullptr);
    EXPECT_EQ(create.Base()->Parent(), &stage.idleRoom);
    EXPECT_EQ(create.Base()->Name(), FurnitureCreate::BaseName);
    for (FurnitureLocation g : {FurnitureLocation::Left, FurnitureLocation::Middle, FurnitureLocation::Right})
        EXPECT_EQ(PiecesIn(g), 0) << ToString(g);
}

TEST_F(FurnitureCreateTest, SavedPiecesStandInTheirSlotsAtOnceWithTheTemplatesTransform) {
    // Stored before StartUp so that the save loads it. The position is the slot and the number is
    // the level: slot 0 holds level 5, slot 1 level 2, slot 2 nothing and slot 3 level 4.
    store.SetString("ListOfFurnitureShowOfMiddle", "5_2_-1_4");
    StartUp();
    Build();
    ASSERT_NE(PieceIn(FurnitureLocation::Middle, 0), nullptr);
    EXPECT_EQ(PieceIn(FurnitureLocation::Middle, 0)->Name(), "Test_A");
    Node* b = PieceIn(FurnitureLocation::Middle, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "Test_B");
    // Scale 1.5 and height 0.05 come from the template and must survive attaching the piece to its
    // slot.
    EXPECT_FLOAT_EQ(b->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(b->LocalPosition().y, 0.05f);
    EXPECT_EQ(PieceIn(FurnitureLocation::Middle, 2), nullptr);
    EXPECT_EQ(PieceIn(FurnitureLocation::Middle, 3)->Name(), "Test_B");
    EXPECT_TRUE(sounds.empty()); // placing saved pieces is silent
}

TEST_F(FurnitureCreateTest, ADamagedSlotIsRepairedToAnEmptySlotAtStart) {
    // The damage is, in turn, a letter, a leading space, a level below 1, and a list that is too
    // short and has no numbers at all.
    for (const char* list : {"-1_x_-1_-1", "-1_-1_ 2_-1", "0_-1_-1_-1", "a_b_c"}) {
        MemoryKeyValueStore s;
        s.SetString("ListOfFurnitureShowOfRight", list);
        Module_PlayerPrefs p{s};
        Module_DataSave d{p, readOnly, log};
        d.Initialize();
        // The repair runs on the loaded save and before the facade and the room read it.
        FurnitureInitialization{d}.Initialize();
        // The argument is a set of characters, not a word: a leftover x, space, 2, 0 or other
        // letter would be found, while repaired "-1" entries and their separators are not.
        EXPECT_EQ(d.M_ListOfFurnitureShowOfRight().Value().find_first_not_of("-1_"), std::string::npos) << list;
        FurnitureFacade f{bus, d, configRead, log};
        Scene sc{"MainScene", 1};
        StageRigObjects& st = StageRig::Build(sc, heights).Objects();
        FurnitureCreate room{st, cache, scheduler, tweens, audio, f};
        EXPECT_NO_THROW(room.M_BuildRoom()) << list;
    }
}

TEST_F(FurnitureCreateTest, ASlotAboveTheConfiguredLevelsFailsWhenTheRoomIsBuiltNamingTheValue) {
    const struct {
        const char* list;
        // Level 9 is a well-formed number, so the repair at start does not object to it; the
        // failure comes when the room looks up the piece.
        const char* mention;
    } cases[] = {{"9_-1_-1_-1", "level 9"}};
    for (const auto& c : cases) {
        MemoryKeyValueStore s;
        s.SetString("ListOfFurnitureShowOfRight", c.list);
        Module_PlayerPrefs p{s};
        Module_DataSave d{p, readOnly, log};
        d.Initialize();
        FurnitureInitialization{d}.Initialize();
        FurnitureFacade f{bus, d, configRead, log};
        Scene sc{"MainScene", 1};
        StageRigObjects& st = StageRig::Build(sc, heights).Objects();
        FurnitureCreate room{st, cache, scheduler, tweens, audio, f};
        try {
            // The one call inside the try block, so an exception from the set-up above cannot pass
            // for the expected refusal.
            room.M_BuildRoom();
            ADD_FAILURE() << c.list << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.list << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("furniture"), std::string::npos) << e.what();
        }
    }
}

TEST_F(FurnitureCreateTest, AnUpgradeInTheSameSlotShrinksTheOldPieceThenGrowsTheNewOne) {
    StartUp();
    Build();
    // Puts level 1 into slot 1 directly, without an upgrade event, so there is an old piece to
    // replace.
    create.M_Create({FurnitureLocation::Left, 1, 1});
    Node* old = PieceIn(FurnitureLocation::Left, 1);
    ASSERT_NE(old, nullptr);
    // An upgrade shows the level held here and then moves on to the next. Level 2 of the left
    // group uses slot 1 too, which forces the exchange.
    save.M_FurnitureLevelOfLeft().SetValue(2);
    // Forgets earlier sounds so that the later comparison sees just those of this upgrade.
    sounds.clear();

    bus.Publish(Event_UpgradeFurnitureLevel{FurnitureLocation::Left});
    EXPECT_EQ(save.M_ListOfFurnitureShowOfLeft().Value(), "-1_2_-1_-1"); // saved before the animation
    Seconds(FurnitureCreate::AppearDelay - 0.05f);
    EXPECT_FLOAT_EQ(old->Child(0)->LocalScale().x, 1.0f); // the camera turns first
    // Ends the delay and goes halfway through the shrinking: the old piece is still in the slot
    // and its parts are strictly between full size and nothing.
    Seconds(0.05f + FurnitureCreate::ScaleTime / 2);
    EXPECT_EQ(PieceIn(FurnitureLocation::Left, 1), old);
    for (const auto& part : old->Children()) {
        EXPECT_GT(part->LocalScale().x, 0.05f);
        EXPECT_LT(part->LocalScale().x, 0.95f);
    }
    // Finishes the shrinking with 0.02 seconds to spare, so the new piece has appeared but its
    // parts have barely begun to grow.
    Seconds(FurnitureCreate::ScaleTime / 2 + 0.02f);
    Node* fresh = PieceIn(FurnitureLocation::Left, 1);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, old);
    EXPECT_EQ(fresh->Name(), "Test_B");
    EXPECT_FLOAT_EQ(fresh->LocalScale().x, 1.5f); // the piece keeps its template scale, its parts grow
    for (const auto& part : fresh->Children()) EXPECT_LT(part->LocalScale().x, 0.5f);
    EXPECT_EQ(Effects(), 2); // one sparkle per part
    EXPECT_EQ(sounds, std::vector<std::string>{std::string(FurnitureCreate::UpgradeSound)});
    Seconds(FurnitureCreate::ScaleTime + 0.02f);
    for (const auto& part : fresh->Children()) EXPECT_FLOAT_EQ(part->LocalScale().x, 1.0f);
    Seconds(FurnitureCreate::EffectLife);
    EXPECT_EQ(Effects(), 0);
    // Counts the slot's children directly, without the filter in PieceIn, to show that the old
    // node is really gone and not just marked.
    EXPECT_EQ(create.SlotOf(FurnitureLocation::Left, 1).ChildCount(), 1u);
}

TEST_F(FurnitureCreateTest, AnUpgradeIntoAnEmptySlotGrowsAtOnceAfterTheDelay) {
    StartUp();
    Build();
    bus.Publish(Event_UpgradeFurnitureLevel{FurnitureLocation::Middle});
    // With nothing to shrink, the new piece is there as soon as the delay ends, with no ScaleTime
    // spent first.
    Seconds(FurnitureCreate::AppearDelay);
    Node* fresh = PieceIn(FurnitureLocation::Middle, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Name(), "Test_A");
    Seconds(FurnitureCreate::ScaleTime + 0.02f);
    for (const auto& part : fresh->Children()) EXPECT_FLOAT_EQ(part->LocalScale().x, 1.0f);
}

TEST_F(FurnitureCreateTest, AskingForASlotBeforeTheRoomIsBuiltOrOutsideItFails) {
    StartUp();
    // The slots do not exist until the delayed build has run, so asking earlier is a mistake in
    // call order and is reported as such.
    EXPECT_THROW(create.SlotOf(FurnitureLocation::Left, 0), std::logic_error);
    Build();
    EXPECT_THROW(create.SlotOf(FurnitureLocation::Left, 4), std::out_of_range);
    // Level -1 stands for an empty slot; creating it must be accepted and leave the slot empty.
    EXPECT_NO_THROW(create.M_Create({FurnitureLocation::Left, 0, -1}));
    EXPECT_EQ(PiecesIn(FurnitureLocation::Left), 0);
}
} // namespace
} // namespace atelier
