// The catwalk in the game as it runs (the real installers, level builder, state and panel): a level
// of one three-turn catwalk against characters 2 and 3 (poses 5_2_4 | 9_6_8 | 14_12_13), picked with
// real presses on the panel.
#include "../../GameHarness.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/catwalk/CatwalkFacade.hpp"
#include "game/play/catwalk/UICatwalkPanel.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/types/events/Event_GameStateChange.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace atelier {
namespace {
using gametest::GameHarness;

// GoogleTest builds a new fixture for each test, so each one starts from a fresh harness. The
// accessors look their object up on every call. Panel() dereferences the result unchecked, so it
// needs the catwalk panel to exist by then.
struct CatwalkGameTest : ::testing::Test {
    GameHarness game{{.assetOverlay = "tests/e2e/offscreen/catwalk.assets"}};
    CatwalkFacade& Facade() { return game.Get<CatwalkFacade>(); }
    UICatwalkPanel& Panel() { return *game.App().Panels().Get<UICatwalkPanel>(); }
    // Being active is not enough: a node still at x = 300 on its slide is not in place, while one
    // at 0.4 is.
    bool InPlace(const Node& n) { return n.ActiveInHierarchy() && std::abs(n.LocalPosition().x) < 0.5f; }
    bool ChoicesShown() { return InPlace(Panel().Choose()); }
    // Waits for the turn to finish as well as for the cards, since a second press within a turn is
    // refused. A failed ASSERT here leaves Pick alone; the calling test goes on.
    void Pick(const char* choice) {
        ASSERT_TRUE(game.RunUntil([&] { return ChoicesShown() && !Panel().TurnRunning(); }, 8));
        ASSERT_TRUE(game.App().Panels().Press(choice).Ok()) << choice;
    }
};

TEST_F(CatwalkGameTest, TheWalkEndsInTheFirstTurnWhoseTitleFollowsItsFirstPoseAndAPickCountsOnce) {
    ASSERT_TRUE(game.StartLevel());
    EXPECT_EQ(game.Get<LevelFacade>().NowPlayProcessState(), PlayProcessStates::Catwalk);
    ASSERT_TRUE(game.App().Panels().IsOpen<UICatwalkPanel>());
    for (int slot : {0, 4, 5}) EXPECT_NE(game.Get<ModelFacade>().GetRoot(slot), nullptr) << "slot " << slot;
    // Checks ActiveSelf instead of ChoicesShown(), which would also be false for cards already on
    // but still sliding. Together with the next wait this puts their arrival between 4 and 7
    // seconds.
    game.Seconds(4);
    EXPECT_FALSE(Panel().Choose().ActiveSelf()) << "no choice while they walk";
    ASSERT_TRUE(game.RunUntil([&] { return ChoicesShown(); }, 3));
    EXPECT_EQ(Panel().ChooseTitle().GetText(), "tasteful");
    // Poses are indexed from 0 and buttons named from 1: in 5_2_4, index 2 is pose 4, which
    // Choose_3 picks.
    EXPECT_EQ(Panel().ChoicePose(0), 5);
    EXPECT_EQ(Panel().ChoicePose(2), 4);

    // Pose 4 picked; the title stays that of pose 5, the turn's first.
    ASSERT_TRUE(game.App().Panels().Press("Choose_3").Ok());
    // Both are copies taken before the second press, so the comparison below shows whether the
    // refused press changed the totals.
    const auto gains = Panel().LastGains();
    const auto scores = Facade().m_Score;
    EXPECT_EQ(Facade().m_PoseIndex[0], 4);
    EXPECT_FALSE(game.App().Panels().Press("Choose_1").Ok()) << "the cards take one touch a turn";
    EXPECT_EQ(Facade().m_Score, scores);
    EXPECT_GE(gains[0], 120);
    EXPECT_LE(gains[0], 220);
    // In the first turn a rival's gain is also the running total, as there is nothing earlier to
    // add.
    for (int i : {1, 2}) EXPECT_EQ(gains[static_cast<std::size_t>(i)], scores[static_cast<std::size_t>(i)]);

    // The score card counts up to her gain of the turn; the bubbles to the running totals.
    game.Seconds(2.2f);
    EXPECT_EQ(Panel().ScoreTitle().GetText(), "tasteful");
    EXPECT_EQ(Panel().ShownScore(), gains[0]);
    game.Seconds(1.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Panel().BubbleText(i).GetText(), std::to_string(scores[static_cast<std::size_t>(i)])) << "bubble " << i;
    // The next turn's cards come with the next turn's title.
    ASSERT_TRUE(game.RunUntil([&] { return ChoicesShown(); }, 3));
    EXPECT_EQ(Panel().ChooseTitle().GetText(), "lovely");
}

TEST_F(CatwalkGameTest, ThreeTurnsThenTheRankAndNextWhichEndsTheStepAndSendsTheRivalsAway) {
    bool success = false;
    DisposableBag watch;
    // The flag latches, so a later state change cannot clear it. The bag is declared after the
    // flag and is therefore destroyed first, while the captured reference is still valid.
    watch += game.App().Bus().Subscribe<Event_GameStateChange>(
        [&](const Event_GameStateChange& e) { success |= e._GameStateChange == GameStateChange::Success; });
    ASSERT_TRUE(game.StartLevel());
    // A different card each turn: pose 5 from 5_2_4, then 6 from 9_6_8, then 13 from 14_12_13.
    for (const char* choice : {"Choose_1", "Choose_2", "Choose_3"}) {
        Pick(choice);
        EXPECT_FALSE(Panel().NextButton().GetNode().ActiveSelf()) << "no Next before the last turn's totals";
        EXPECT_FALSE(Panel().Ranking().ActiveSelf());
    }
    EXPECT_EQ(Facade().m_NowStep, 3) << "the third turn is still playing out";
    ASSERT_TRUE(game.RunUntil([&] { return InPlace(Panel().NextButton().GetNode()); }, 6));
    EXPECT_TRUE(Facade().AllPoseComplete());
    EXPECT_TRUE(Panel().Ranking().ActiveSelf());
    EXPECT_EQ(Panel().RankingImage().GetSprite().name, "CatwalkRank" + std::to_string(Facade().GetPlayerRanking()));
    EXPECT_FALSE(ChoicesShown());

    ASSERT_TRUE(game.App().Panels().Press("NextButton").Ok());
    // The test runs no frames between the press and these checks, so success and the closing of
    // the panel have to come with the press itself.
    EXPECT_TRUE(success) << "Next ends the step, and with it this one-step level";
    EXPECT_FALSE(game.App().Panels().IsOpen<UICatwalkPanel>());
    EXPECT_NE(game.Get<ModelFacade>().GetRoot(4), nullptr) << "the rivals stay a moment";
    game.Seconds(1.1f);
    EXPECT_EQ(game.Get<ModelFacade>().GetRoot(4), nullptr);
    EXPECT_EQ(game.Get<ModelFacade>().GetRoot(5), nullptr);
}
} // namespace
} // namespace atelier
