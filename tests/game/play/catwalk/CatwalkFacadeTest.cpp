/*
 * Checks the rules of the catwalk as plain functions, with no scene or saved game. Entries of the
 * level text are parsed into rivals and poses; pose numbers give titles; scores give rank, winner
 * and podium height. The random scores are drawn from a generator with a fixed seed, so every run
 * sees the same numbers.
 */
#include "engine/core/Random.hpp"
#include "game/content/SinglePoseValue.hpp"
#include "game/play/catwalk/CatwalkFacade.hpp"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
using Scores = std::array<int, CatwalkFacade::ModelCount>;

// Plus signs separate the step code, the two rivals and the poses; a bar separates turns and an
// underscore separates numbers. In "14+9_10+5_2_4" the rivals are 9 and 10 and the only turn has
// poses 5, 2 and 4.
TEST(CatwalkFacadeEntryTest, OneTwoOrThreeTurnsOfThreePosesAfterTheTwoRivals) {
    const CatwalkFacade::Entry one = CatwalkFacade::ParseEntry("14+9_10+5_2_4");
    EXPECT_EQ(one.turns, 1);
    EXPECT_EQ(one.rivals, (std::array<int, 2>{9, 10}));
    EXPECT_EQ(one.poses[0], (std::array<int, 3>{5, 2, 4}));
    EXPECT_EQ(CatwalkFacade::ParseEntry("14+1_2+5_2_4|9_6_8").turns, 2);
    const CatwalkFacade::Entry three = CatwalkFacade::ParseEntry("14+9_10+5_2_4|9_6_8|14_12_13");
    EXPECT_EQ(three.turns, 3);
    EXPECT_EQ(three.poses[2], (std::array<int, 3>{14, 12, 13}));
}

TEST(CatwalkFacadeEntryTest, ABrokenEntryIsRefusedNamingIt) {
    // In order: nothing after the code, one rival instead of two, two poses instead of three, four
    // turns, a letter for a number, and an empty place between underscores.
    for (const char* bad : {"14", "14+9+5_2_4", "14+9_10+5_2", "14+9_10+5_2_4|1_2_3|4_5_6|7_8_9", "14+9_x+5_2_4", "14+9_10+5__4"}) {
        try {
            CatwalkFacade::ParseEntry(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

TEST(CatwalkFacadeRulesTest, TheTurnTitleFollowsThePoseNumber) {
    // Titles change every five poses, and both ends of each band are tested.
    const std::pair<int, const char*> cases[] = {{1, "tasteful"}, {5, "tasteful"}, {6, "lovely"}, {10, "lovely"},
                                                  {11, "sexy"},   {15, "sexy"},     {16, "xxx"},   {20, "xxx"}};
    for (const auto& [pose, title] : cases) EXPECT_EQ(CatwalkFacade::TitleOf(pose), title) << pose;
}

// Index 0 holds the player and the others are the rivals. The rank is one more than the number of
// rivals strictly ahead, so a tie favours the player: 300, 300, 120 gives rank 1. Among equal top
// scores the lowest index wins, so 100, 300, 300 gives rank 3 and winner 1.
struct RankCase {
    const char* name;
    Scores scores;
    int rank;
    int winner;
};
class CatwalkFacadeRankTest : public ::testing::TestWithParam<RankCase> {};
TEST_P(CatwalkFacadeRankTest, RankAndWinner) {
    const RankCase c = GetParam();
    EXPECT_EQ(CatwalkFacade::RankingOf(c.scores), c.rank);
    EXPECT_EQ(CatwalkFacade::WinnerOf(c.scores), c.winner);
}
INSTANTIATE_TEST_SUITE_P(Scores, CatwalkFacadeRankTest,
                         ::testing::Values(RankCase{"AllZero", {0, 0, 0}, 1, 0}, RankCase{"TieWithARival", {300, 300, 120}, 1, 0},
                                           RankCase{"Ahead", {500, 200, 300}, 1, 0}, RankCase{"OneRivalAhead", {200, 100, 300}, 2, 2},
                                           RankCase{"BothAhead", {100, 300, 200}, 3, 1}, RankCase{"RivalsTied", {100, 300, 300}, 3, 1}),
                         [](const ::testing::TestParamInfo<RankCase>& i) { return std::string(i.param.name); });

TEST(CatwalkFacadeRulesTest, ARivalGainsAtMostHalfTheTopOfItsRangeRoundedDown) {
    Random random(3);
    const SinglePoseValue range{150, 333};
    // Start values outside the expected result, so the first draw replaces both.
    int top = 0, bottom = 1000;
    // Many draws are needed because the checks below expect both ends of the range to be reached,
    // not merely respected.
    for (int i = 0; i < 2000; ++i) {
        const int rival = CatwalkFacade::NonPlayerScore(random, range);
        top = std::max(top, rival);
        bottom = std::min(bottom, rival);
        // The player's score uses the same range without halving.
        const int player = CatwalkFacade::PlayerScore(random, range);
        ASSERT_GE(player, 150);
        ASSERT_LE(player, 333);
    }
    EXPECT_EQ(top, 166) << "333 / 2, rounded down, and it is reached";
    // Half of the lower end, 150 / 2.
    EXPECT_EQ(bottom, 75);
    EXPECT_EQ(CatwalkFacade::NonPlayerScore(random, SinglePoseValue{0, 0}), 0);
}

// The height grows in proportion to the score, 0.4 for 1000 points, so 500 gives 0.2.
TEST(CatwalkFacadeRulesTest, PodiumsRiseWithTheScoreUpTo0_4AtTheTopScore) {
    EXPECT_FLOAT_EQ(CatwalkFacade::PodiumHeightOf(0), 0.0f);
    EXPECT_FLOAT_EQ(CatwalkFacade::PodiumHeightOf(500), 0.2f);
    EXPECT_FLOAT_EQ(CatwalkFacade::PodiumHeightOf(1000), 0.4f);
}
} // namespace
} // namespace atelier
