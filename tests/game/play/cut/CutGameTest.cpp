// The cutting step in the game as it runs (the real installers, state factory, level builder and
// playing panel), driven by the scripted finger.
#include "../../GameHarness.hpp"

#include "engine/ui/Text.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/panels/UIPlayingPanel.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace atelier {
namespace {
using gametest::GameHarness;

// Segments() dereferences the avatar timeline, which the chooser gives as null until the step has
// built it. The tests therefore wait for a non-null result first.
struct CutGameTest : ::testing::Test {
    GameHarness game{{.assetOverlay = "tests/e2e/cut_level.assets"}};
    // One fixed point is enough, because holding the finger drives the cut and moving it is not
    // needed.
    const Vec2 finger{360, 380};
    TimeLineFacade& TimeLines() { return game.Get<TimeLineFacade>(); }
    const std::vector<SinglePointInfo>& Segments() { return TimeLines().TimeLineObjIndexChoose(TimeLineType::Avatar)->startInfo; }
};

TEST_F(CutGameTest, TheLevelEntersTheCutAndAHeldFingerCutsUntilItLifts) {
    ASSERT_TRUE(game.StartLevel());
    EXPECT_EQ(game.Get<LevelFacade>().NowPlayProcessState(), PlayProcessStates::Cut);
    EXPECT_EQ(game.App().Panels().Get<UIPlayingPanel>()->Tex_Title().GetText(), "Cut this dress");
    ASSERT_TRUE(game.RunUntil([&] { return TimeLines().TimeLineObjIndexChoose(TimeLineType::Avatar) != nullptr; }, 2));
    const double start = TimeLines().Time();
    game.Seconds(1);
    EXPECT_DOUBLE_EQ(TimeLines().Time(), start) << "nothing is cut without a finger";

    game.Touches().Down(finger);
    ASSERT_TRUE(game.RunUntil([&] { return TimeLines().Time() > Segments()[0].Time + 0.3; }, 5));
    game.Touches().Up();
    // Two frames let the lift reach the cut before the stopping time is read.
    game.Frames(2);
    const double stopped = TimeLines().Time();
    // Secures the premise of the freeze check: past the segment's end, a standing timeline would
    // prove nothing about a lift in its middle.
    EXPECT_LT(stopped, Segments()[0].EndTime);
    game.Seconds(1);
    EXPECT_DOUBLE_EQ(TimeLines().Time(), stopped) << "a lift mid-segment freezes the cut";
    EXPECT_GT(game.Get<Module_DataInGame>().Process().Value(), 0);
}

TEST_F(CutGameTest, CuttingEverySegmentRebuildsHerInTheFinishedGarmentAndWinsTheLevel) {
    std::vector<int> cloths;
    bool success = false;
    DisposableBag watch;
    // Subscribed before the level starts, so the first dressing is recorded too; that is why the
    // last entry is the one checked at the end.
    watch += game.App().Bus().Subscribe<Event_Res_CreateModel>(
        [&](const Event_Res_CreateModel& e) { cloths.push_back(e.m_ModelIndex.m_ClothIndex); });
    watch += game.App().Bus().Subscribe<Event_GameStateChange>(
        [&](const Event_GameStateChange& e) { success |= e._GameStateChange == GameStateChange::Success; });
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(game.RunUntil([&] { return TimeLines().TimeLineObjIndexChoose(TimeLineType::Avatar) != nullptr; }, 2));
    // A copy, because the vector belongs to the avatar timeline, which is gone once the cut
    // completes, while this loop is still running.
    const std::vector<SinglePointInfo> segments = Segments();
    for (const SinglePointInfo& segment : segments) {
        game.Touches().Down(finger);
        // Success is an alternative way out because the last segment can win the level before the
        // time gets 0.05 s past its end. Lifting after each segment makes the next one start from
        // a new touch.
        ASSERT_TRUE(game.RunUntil([&] { return success || TimeLines().Time() > segment.EndTime + 0.05; }, 15));
        game.Touches().Up();
        game.Seconds(0.8f);
    }
    ASSERT_TRUE(game.RunUntil([&] { return success; }, 5));
    EXPECT_EQ(game.Get<Module_DataInGame>().Process().Value(), 100);
    ASSERT_FALSE(cloths.empty());
    // The finished form of garment 3001 goes by the negated index.
    EXPECT_EQ(cloths.back(), -3001) << "she stands in the finished garment";
}
} // namespace
} // namespace atelier
