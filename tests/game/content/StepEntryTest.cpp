/*
 * Checks how the text of a level's steps becomes StepEntry values. Commas part the entries, "+"
 * parts a code from its fields, "_" parts the numbers of a list and "|" parts catwalk rounds. Good
 * texts are parsed and compared field by field, bad ones must throw StepListError, and the default
 * level's list is checked through its parsed kinds and targets.
 */
#include "game/content/StepEntry.hpp"

#include "game/content/SingleLevel.hpp"
#include "game/types/StepCodeInfo.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
struct GoodEntry {
    const char* text;
    const char* code;
    std::vector<int> targets;
    std::vector<int> needs;
    std::vector<int> rivals;
    std::vector<std::vector<int>> rounds;
};

TEST(StepEntry, ParsesWellFormedEntries) {
    // The code decides where the fields go. In "2+1+3_1_11" the first field fills Targets with 1
    // and the second fills Needs with 3, 1, 11; in "14+3_5+1_4_2" the same places fill
    // CatwalkRivals with 3, 5 and CatwalkRounds with one round of 1, 4, 2.
    const GoodEntry cases[] = {
        {"1", "1", {}, {}, {}, {}},                       // no "+" fields: empty lists
        {"2", "2", {}, {}, {}, {}},
        {"2+1+3_1_11", "2", {1}, {3, 1, 11}, {}, {}},
        {"6+1_2_3_4_5+1_2_901", "6", {1, 2, 3, 4, 5}, {1, 2, 901}, {}, {}},
        {"7+4", "7", {4}, {}, {}, {}},
        {"2++5", "2", {}, {5}, {}, {}},                   // an empty field is an empty list
        {"10+1_1", "10", {1, 1}, {}, {}, {}},
        {"12+1", "12", {1}, {}, {}, {}},                  // well formed, but no step: kept for the checker
        {"14+3_5+1_4_2", "14", {}, {}, {3, 5}, {{1, 4, 2}}},
        {"14+3_5+1_4_2|7_9_6|12_14_11", "14", {}, {}, {3, 5}, {{1, 4, 2}, {7, 9, 6}, {12, 14, 11}}},
    };
    for (const GoodEntry& c : cases) {
        SCOPED_TRACE(c.text);
        StepEntry entry = ParseStepEntry(c.text);
        EXPECT_EQ(entry.Code, c.code);
        EXPECT_EQ(entry.Targets, c.targets);
        EXPECT_EQ(entry.Needs, c.needs);
        EXPECT_EQ(entry.CatwalkRivals, c.rivals);
        EXPECT_EQ(entry.CatwalkRounds, c.rounds);
        EXPECT_EQ(entry.Text, c.text);
    }
}

struct BadList {
    const char* text;
    const char* message; // part of the error
};

TEST(StepEntry, MalformedListsFailNamingTheEntryAndTheField) {
    // Entries are counted from 1 and an empty one still counts, so "1," fails at entry 2.
    const BadList cases[] = {
        {"", "the step list is empty"},
        {"1,", "entry 2 \"\": empty step entry"},
        {"1,,2", "entry 2 \"\": empty step entry"},
        {"1,2+1_x", "entry 2 \"2+1_x\": target \"x\" is not a decimal integer"},
        {"2+1+3__4", "entry 1 \"2+1+3__4\": empty need number"},
        {"2+1+3_", "stray \"_\""},
        {"2+1+3+4", "at most three \"+\" fields"},
        {"+1", "missing step code"},
        {"a+1", "step code \"a\" is not a decimal integer"},
        {" 2+1", "step code \" 2\" is not a decimal integer"},
        {"2+99999999999", "target \"99999999999\" is not a decimal integer"},
        {"1,14", "entry 2 \"14\": a catwalk needs exactly two rival character numbers"},
        {"14+3+1_2_3", "exactly two rival character numbers in field 1, found 1"},
        {"14+3_5", "one to three rounds"},
        {"14+3_5+1_2", "catwalk round 1 needs exactly three pose numbers, found 2"},
        {"14+3_5+1_2_3|4_5_6|7_8_9|1_2_3", "at most three rounds, found 4"},
        {"14+3_5+1_2_3||4_5_6", "catwalk round 2 needs exactly three pose numbers, found 0"},
        {"14+3_5+1_2_x", "pose \"x\" is not a decimal integer"},
    };
    for (const BadList& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseStepList(c.text, "GameConfig: Levels.3.StepStr");
            // Reached only when the bad text parsed without throwing; without this line such a
            // case would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const StepListError& error) {
            std::string message = error.what();
            // The caller's label must lead the message, so that a bad list can be traced to its
            // setting.
            EXPECT_TRUE(message.starts_with("GameConfig: Levels.3.StepStr: ")) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(StepEntry, DefaultListIsCutThenPaintAndBrushWithTargetsOneToThree) {
    std::vector<StepEntry> steps = ParseStepList(SingleLevel{}.StepStr);
    // Stops here on a wrong count, because the lines below index up to steps[2].
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].Info()->Kind, StepKind::Cut);
    EXPECT_EQ(steps[1].Info()->Kind, StepKind::Paint);
    EXPECT_EQ(steps[2].Info()->Kind, StepKind::Brush);
    EXPECT_EQ(steps[1].Targets, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(steps[2].Targets, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(steps[1].Needs.empty());
}

TEST(StepEntry, SplitKeepsEntriesAsWritten) {
    // Only commas split here; the inner signs stay in the strings.
    EXPECT_EQ(SplitStepList("1,2+1+3,14+1_2+1_2_3|4_5_6"),
              (std::vector<std::string>{"1", "2+1+3", "14+1_2+1_2_3|4_5_6"}));
    EXPECT_EQ(ParseStepList("13,5").at(1).CodeNumber(), 5);
}
} // namespace
} // namespace atelier
