/*
 * Checks how RoomFacade picks, delays and replaces the rooms of the stage. CreateRoom maps a step
 * code to a room number at once but builds the room only 0.2 s later, through the scheduler, so
 * the tests advance the clock before they look. Initialize builds the runway under its own parent
 * after the same delay. The last test uses RoomCreate alone, which makes the instances and puts
 * them at their parent's origin.
 */
#include "game/level/RoomFacade.hpp"

#include "game/types/NotImplementedError.hpp"
#include "LevelTestKit.hpp"

namespace atelier {
namespace {
using leveltest::LevelFixture;
using leveltest::TestRoomView;

class RoomFacadeTest : public LevelFixture {
protected:
    // Gives "(none)" both when no room stands and when the view is of another type, so a
    // comparison fails readably instead of crashing.
    std::string ViewTemplate() const {
        auto* view = dynamic_cast<TestRoomView*>(rooms.View());
        return view ? view->TemplateName : std::string("(none)");
    }
};

TEST_F(RoomFacadeTest, EachStepCodePlaysInItsRoom) {
    // Covers codes 1 to 14, with 6 used twice. The order mixes real room changes with codes that
    // stay in the room, such as 4 then 11, and the state carries over from row to row.
    const struct {
        int code;
        int room;
    } cases[] = {{1, 1}, {6, 2}, {5, 1}, {7, 3}, {2, 1}, {8, 4}, {9, 5}, {3, 1}, {10, 5},
                 {4, 1}, {11, 1}, {6, 2}, {12, 1}, {13, 1}, {14, 1}};
    for (const auto& c : cases) {
        rooms.CreateRoom(c.code);
        Seconds(RoomFacade::BuildDelay);
        const std::string expected = "Room_" + std::to_string(c.room);
        EXPECT_EQ(rooms.NowRoom(), c.room) << "code " << c.code;
        EXPECT_EQ(ViewTemplate(), expected) << "code " << c.code;
        // RoomsUnder leaves out nodes waiting to be destroyed, so a replaced room doesn't count
        // here even if it is still attached.
        EXPECT_EQ(RoomsUnder(stage.gameRoom), std::vector<std::string>{expected}) << "code " << c.code;
        // The kit's templates place their root at (5, 5, 5), so zero proves that the builder moved
        // it.
        EXPECT_EQ(rooms.View()->GetNode().LocalPosition(), Vec3(0)) << "code " << c.code;
    }
}

TEST_F(RoomFacadeTest, TheRoomStandsOnlyAfterTheDelay) {
    rooms.CreateRoom(6);
    // Eleven frames are about 0.183 s, just short of the delay; the twelfth reaches 0.2 s. Until
    // then NowRoom stays -1, although the room is already chosen.
    Frames(11);
    EXPECT_EQ(rooms.View(), nullptr);
    EXPECT_EQ(rooms.NowRoom(), -1);
    EXPECT_EQ(stage.gameRoom.ChildCount(), 0u);
    Frame(); // 0.2 s
    EXPECT_EQ(ViewTemplate(), "Room_2");
}

TEST_F(RoomFacadeTest, ALevelInTheSameRoomKeepsTheRoomStanding) {
    rooms.CreateRoom(5);
    Seconds(0.25f);
    RoomView* first = rooms.View();
    ASSERT_NE(first, nullptr);
    rooms.CreateRoom(2); // the next level also plays in room 1
    Seconds(0.25f);
    // The same pointer means the room was kept, not rebuilt from the same template.
    EXPECT_EQ(rooms.View(), first);
    EXPECT_EQ(stage.gameRoom.ChildCount(), 1u);
}

TEST_F(RoomFacadeTest, CodesOutsideTheTableFailAndKeepTheRoom) {
    rooms.CreateRoom(7);
    Seconds(0.25f);
    for (int code : {0, 15, -1, 100}) {
        EXPECT_THROW(rooms.CreateRoom(code), NotImplementedError) << "code " << code;
        // The throw comes from CreateRoom itself. Waiting past the delay shows that the refused
        // code left no build behind that would replace Room_3.
        Seconds(0.25f);
        EXPECT_EQ(ViewTemplate(), "Room_3") << "code " << code;
        EXPECT_EQ(stage.gameRoom.ChildCount(), 1u) << "code " << code;
    }
}

TEST_F(RoomFacadeTest, OnlyTheLastChoiceWithinTheDelayIsBuilt) {
    rooms.CreateRoom(6);
    Frames(5);
    rooms.CreateRoom(8);
    // By now 20 frames have passed since the first choice, well beyond its delay, so Room_2 would
    // have appeared if the second call had not cancelled it.
    Seconds(0.25f);
    EXPECT_EQ(ViewTemplate(), "Room_4");
    EXPECT_EQ(RoomsUnder(stage.gameRoom), std::vector<std::string>{"Room_4"});
    EXPECT_EQ(stage.gameRoom.ChildCount(), 1u); // Room_2 was never made
}

TEST_F(RoomFacadeTest, TheRunwayIsBuiltOnceAfterTheDelay) {
    rooms.Initialize();
    Frames(11);
    EXPECT_EQ(stage.catwalkRoom.ChildCount(), 0u);
    Frame();
    ASSERT_EQ(RoomsUnder(stage.catwalkRoom), std::vector<std::string>{"Catwalk"});
    ASSERT_EQ(rooms.Catwalk(), stage.catwalkRoom.Child(0));
    EXPECT_EQ(rooms.Catwalk()->LocalPosition(), Vec3(0));
    // Sixty more frames, to show that the build doesn't repeat.
    Seconds(1.0f);
    EXPECT_EQ(stage.catwalkRoom.ChildCount(), 1u);
    EXPECT_EQ(stage.gameRoom.ChildCount(), 0u);
}

TEST_F(RoomFacadeTest, DisposingCancelsTheBuildsStillWaiting) {
    rooms.Initialize();
    rooms.CreateRoom(1);
    // Both builds are still waiting here, one for each parent, and both must be dropped.
    rooms.Dispose();
    Seconds(0.5f);
    EXPECT_EQ(stage.gameRoom.ChildCount(), 0u);
    EXPECT_EQ(stage.catwalkRoom.ChildCount(), 0u);
}

TEST_F(RoomFacadeTest, ARoomTemplateWithoutAViewFailsNamingItAndLeavesTheOldRoom) {
    // Registers over the kit's Room_2 with a template whose root carries no view component.
    cache.RegisterBuilt<Prefab>("Room_2", [] {
        return std::make_shared<Prefab>("Room_2", [](Scene& s, Node* parent) -> Node& { return s.CreateNode("Room_2", parent); });
    });
    rooms.CreateRoom(1);
    Seconds(0.25f);
    rooms.CreateRoom(6);
    try {
        // The build runs inside a scheduled frame, so the exception surfaces from advancing the
        // clock and not from CreateRoom.
        Seconds(0.25f);
        FAIL() << "a room without a view was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Room_2"), std::string::npos) << e.what();
    }
    // One more frame gives the failed build a chance to show any leftovers. The old room, its view
    // and NowRoom must still agree.
    Frame();
    EXPECT_EQ(RoomsUnder(stage.gameRoom), std::vector<std::string>{"Room_1"});
    EXPECT_EQ(ViewTemplate(), "Room_1");
    EXPECT_EQ(rooms.NowRoom(), 1);
}

TEST(RoomCreate, PutsTheInstanceAtTheOriginAndRefusesAfterDisposal) {
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db};
    cache.RegisterBuilt<Prefab>("Catwalk", [] {
        return std::make_shared<Prefab>("Catwalk", [](Scene& s, Node* parent) -> Node& {
            Node& root = s.CreateNode("Catwalk", parent);
            root.SetLocalPosition(Vec3(1, 2, 3));
            return root;
        });
    });
    Scene scene{"MainScene", 1};
    Node& parent = scene.CreateNode("CatwalkRoom");
    // A parent away from the world origin tells local from world placement: keeping the template's
    // own offset would put the runway at (1, -98, 3).
    parent.SetPosition(Vec3(0, -100, 0));
    RoomCreate create{cache};
    Node& runway = create.CreateCatwalkRoom(parent);
    EXPECT_EQ(runway.Parent(), &parent);
    EXPECT_EQ(runway.Position(), Vec3(0, -100, 0));
    // An unregistered name fails with the asset error, while use after Dispose is a logic error,
    // so callers can tell the two apart.
    EXPECT_THROW(create.Create("Room_Missing", parent), AssetError);
    create.Dispose();
    EXPECT_THROW(create.CreateCatwalkRoom(parent), std::logic_error);
}
} // namespace
} // namespace atelier
