/*
 * Checks the content checker, which reads the game and pose configurations and returns a list of
 * problems, each with severity, asset, key path, position and explanation. Most tests start from a
 * small pair of JSON objects that passes, change it in memory, turn it back into text and look for
 * the expected problem. With an AssetNames argument the checker also looks for the templates and
 * materials the levels would load; BuiltNames supplies these from the shipped folder. The last
 * tests hold the shipped assets to the same rules and to the level designer's minimum amounts.
 */
#include "game/play/necklace/NecklaceAssets.hpp"
#include "game/play/puzzle/PuzzleAssets.hpp"
#include "game/startup/ContentChecker.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "game/play/brush/BrushAssets.hpp"
#include "game/play/paint/PaintAssets.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/play/shave/ShaveAssets.hpp"
#include "game/play/sticky/StickyAssets.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/StepEntry.hpp"
#include "game/types/StepCodeInfo.hpp"

#include "tests/engine/assets/TempFolder.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace atelier {
namespace {
using json = nlohmann::json;

// A small configuration that passes: every case below breaks exactly one thing of it.
json BaseGame() {
    // In a StepStr, commas separate entries, plus signs separate the fields of an entry with the
    // step code first, and underscores separate the items of a field. The catwalk entry
    // 14+1_2+1_2_3|3_2_1 thus names rivals 1 and 2 and two rounds of three poses, split by the
    // bar. A negative ClothIndex such as -1001 is garment 1001 in its finished version. The
    // numbers refer to one another across sections, so a change here can upset cases further down.
    return json::parse(R"({
      "Characters": { "1": "1_1_1", "2": "2_3_1", "3": "1_4_2" },
      "Levels": {
        "1": { "CharacterIndex": 1, "ClothIndex": 3001, "StepStr": "1,2+1+1_2" },
        "2": { "CharacterIndex": 2, "ClothIndex": -1001, "StepStr": "7+1,4+1+5" },
        "3": { "CharacterIndex": 3, "ClothIndex": 3002, "StepStr": "13,3+1+2,14+1_2+1_2_3|3_2_1" }
      },
      "VipLevels": { "1": { "CharacterIndex": 2, "ClothIndex": 4001, "StepStr": "10+1_1,4+1+3" } },
      "Colors": { "1": "F7A8B8", "2": "A8D8EA" },
      "PuzzlePointTexts": { "1": "Make a Bag" }
    })");
}
json BasePose() {
    // Pose 2 has equal bounds on purpose of the range rule: m_Min may equal m_Max and is refused
    // only when above it. Level 3 uses all three poses in its catwalk, so each of them must stay.
    return json::parse(R"({ "m_PoseValue": { "1": { "m_Min": 10, "m_Max": 50 }, "2": { "m_Min": 0, "m_Max": 0 },
                            "3": { "m_Min": 20, "m_Max": 60 } } })");
}

// Goes through text, as real assets do. The JSON library sorts object keys when it writes them, so
// positions in this text do not follow the literals above; tests that check lines use handwritten
// text.
std::vector<ContentProblem> Check(const json& game, const json& pose) { return CheckContentTexts(game.dump(2), pose.dump(2)); }

// Used for failure messages, so that a failed check shows what the checker did report.
std::string Dump(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& p : problems) text += p.ToString() + "\n";
    return text;
}

TEST(ContentChecker, BaseFixturePasses) {
    // Warnings count here too. If the base pair had a problem of its own, the cases below could
    // find it and pass for the wrong reason.
    std::vector<ContentProblem> problems = Check(BaseGame(), BasePose());
    EXPECT_TRUE(problems.empty()) << Dump(problems);
}

// One broken rule. The asset and key path must match exactly, while the explanation need only
// occur somewhere in the message, so rewording around it does no harm.
struct BadCase {
    const char* name;
    std::function<void(json& game, json& pose)> breakIt;
    ProblemSeverity severity;
    const char* asset;
    const char* keyPath;
    const char* explanation; // part of it
};

// The level must already exist: operator[] on a missing key would create a new level holding
// nothing but this step list. VIP levels are changed directly in their cases.
void SetSteps(json& game, const char* steps, int level = 1) { game["Levels"][std::to_string(level)]["StepStr"] = steps; }

TEST(ContentChecker, EachBrokenRuleIsReportedWhereItIs) {
    using enum ProblemSeverity;
    // The numbers sit just past a limit. In the level gap, 3 becomes 5 while three levels remain,
    // so 1 to 3 are expected and 3 is missing. The necklace with 13 needs exceeds the 12 gems
    // poured, and six gem kinds exceed the five that have spawn points. An inverted pose range is
    // an error in PoseConfig and also makes that pose unknown to the levels using it, which is why
    // pose 3 is looked for under GameConfig. Entry numbers in messages count from 1.
    const BadCase cases[] = {
        {"level gap", [](json& g, json&) { g["Levels"]["5"] = g["Levels"]["3"]; g["Levels"].erase("3"); },
         Error, "GameConfig", "Levels", "missing 3, unexpected 5"},
        {"no VIP levels", [](json& g, json&) { g.erase("VipLevels"); }, Error, "GameConfig", "(root)", "missing key \"VipLevels\""},
        {"empty VIP levels", [](json& g, json&) { g["VipLevels"] = json::object(); }, Error, "GameConfig", "VipLevels", "at least one"},
        {"non-integer key", [](json& g, json&) { g["Colors"]["red"] = "FF0000"; }, Error, "GameConfig", "Colors.red", "not an integer"},
        {"unknown character", [](json& g, json&) { g["Levels"]["2"]["CharacterIndex"] = 9; },
         Error, "GameConfig", "Levels.2.CharacterIndex", "CharacterIndex 9 is not a key of Characters"},
        {"absent character index", [](json& g, json&) { g["VipLevels"]["1"].erase("CharacterIndex"); },
         Error, "GameConfig", "VipLevels.1", "CharacterIndex 0 is not a key"},
        {"character index of wrong type", [](json& g, json&) { g["Levels"]["1"]["CharacterIndex"] = "1"; },
         Error, "GameConfig", "Levels.1.CharacterIndex", "expected an integer, found string"},
        {"two-part character", [](json& g, json&) { g["Characters"]["2"] = "2_3"; }, Error, "GameConfig", "Characters.2", "skin_hair_eyes"},
        {"colour with #", [](json& g, json&) { g["Colors"]["2"] = "#A8D8EA"; }, Error, "GameConfig", "Colors.2", "six hexadecimal"},
        {"paint colour missing", [](json& g, json&) { SetSteps(g, "1,2+1+1_7"); },
         Error, "GameConfig", "Levels.1.StepStr", "entry 2 \"2+1+1_7\": colour 7 is not a key of Colors"},
        {"paint without needs", [](json& g, json&) { SetSteps(g, "1,2+1_2_3"); }, Error, "GameConfig", "Levels.1.StepStr", "which are empty"},
        {"step code 12", [](json& g, json&) { SetSteps(g, "1,12+1"); }, Error, "GameConfig", "Levels.1.StepStr", "\"12\" is not a step code"},
        {"bad target", [](json& g, json&) { SetSteps(g, "1,2+x+1"); }, Error, "GameConfig", "Levels.1.StepStr", "target \"x\" is not a decimal"},
        {"empty step list", [](json& g, json&) { SetSteps(g, ""); }, Error, "GameConfig", "Levels.1.StepStr", "empty"},
        {"puzzle title missing", [](json& g, json&) { SetSteps(g, "7+4,4+1+5", 2); },
         Error, "GameConfig", "Levels.2.StepStr", "puzzle 4 has no title"},
        {"necklace not first", [](json& g, json&) { SetSteps(g, "1,6+1_2+1"); }, Error, "GameConfig", "Levels.1.StepStr", "needs room 2"},
        {"nails in the puzzle room", [](json& g, json&) { SetSteps(g, "7+1,8+1+1", 2); }, Error, "GameConfig", "Levels.2.StepStr", "needs room 4"},
        {"fur step not first", [](json& g, json&) { SetSteps(g, "1,10+1_1"); }, Error, "GameConfig", "Levels.1.StepStr", "fur step must be the first"},
        {"fur body part", [](json& g, json&) { g["VipLevels"]["1"]["StepStr"] = "9+8_1"; },
         Error, "GameConfig", "VipLevels.1.StepStr", "body part 8 is outside 1 to 7"},
        {"fur without hair kind", [](json& g, json&) { g["VipLevels"]["1"]["StepStr"] = "9+2"; },
         Error, "GameConfig", "VipLevels.1.StepStr", "needs two targets"},
        {"necklace without needs", [](json& g, json&) { SetSteps(g, "6+1_2_3"); }, Error, "GameConfig", "Levels.1.StepStr", "gem kind"},
        {"necklace wanting more gems than are poured", [](json& g, json&) { SetSteps(g, "6+1_2_3_4_5_6_7_8_9_10_11_12_13+1"); },
         Error, "GameConfig", "Levels.1.StepStr", "needs 13 gems but only 12 are poured"},
        {"necklace with more gem kinds than spawn points", [](json& g, json&) { SetSteps(g, "6+1+1_2_3_4_5_6"); },
         Warning, "GameConfig", "Levels.1.StepStr", "gem kinds after the 5th are never poured"},
        {"catwalk not last", [](json& g, json&) { SetSteps(g, "14+1_2+1_2_3,2+1+1", 3); },
         Error, "GameConfig", "Levels.3.StepStr", "catwalk must be the last step"},
        {"catwalk pose missing", [](json& g, json&) { SetSteps(g, "13,14+1_2+1_2_9", 3); },
         Error, "GameConfig", "Levels.3.StepStr", "pose 9 is not a key"},
        {"catwalk rival missing", [](json& g, json&) { SetSteps(g, "13,14+1_7+1_2_3", 3); },
         Error, "GameConfig", "Levels.3.StepStr", "rival character 7"},
        {"catwalk round short", [](json& g, json&) { SetSteps(g, "13,14+1_2+1_2", 3); },
         Error, "GameConfig", "Levels.3.StepStr", "exactly three pose numbers"},
        {"inverted pose range", [](json&, json& p) { p["m_PoseValue"]["2"] = {{"m_Min", 50}, {"m_Max", 10}}; },
         Error, "PoseConfig", "m_PoseValue.2", "m_Min 50 is above m_Max 10"},
        {"inverted range of a used pose", [](json&, json& p) { p["m_PoseValue"]["3"] = {{"m_Min", 50}, {"m_Max", 10}}; },
         Error, "GameConfig", "Levels.3.StepStr", "pose 3 is not a key"},
        {"pose key", [](json&, json& p) { p["m_PoseValue"]["four"] = {{"m_Min", 1}, {"m_Max", 2}}; },
         Error, "PoseConfig", "m_PoseValue.four", "not an integer"},
        {"pose bound of wrong type", [](json&, json& p) { p["m_PoseValue"]["1"]["m_Max"] = 5.5; },
         Error, "PoseConfig", "m_PoseValue.1.m_Max", "expected an integer, found a decimal fraction"},
        {"garment 0", [](json& g, json&) { g["Levels"]["2"]["ClothIndex"] = 0; }, Error, "GameConfig", "Levels.2.ClothIndex", "names no garment"},
        {"no garment", [](json& g, json&) { g["Levels"]["2"].erase("ClothIndex"); }, Error, "GameConfig", "Levels.2", "garment 0"},
        {"garment above 8000", [](json& g, json&) { g["Levels"]["2"]["ClothIndex"] = 8001; }, Error, "GameConfig", "Levels.2.ClothIndex", "above 8000"},
        {"finished new-body garment", [](json& g, json&) { g["VipLevels"]["1"]["ClothIndex"] = -4001; },
         Error, "GameConfig", "VipLevels.1.ClothIndex", "only in their initial version"},
        {"cutting a finished garment", [](json& g, json&) { g["Levels"]["1"]["ClothIndex"] = -3001; },
         Error, "GameConfig", "Levels.1.StepStr", "cutting needs a garment that arrives unworked"},
        {"misspelt StepStr", [](json& g, json&) { g["Levels"]["2"]["Stepstr"] = "7+1"; g["Levels"]["2"].erase("StepStr"); },
         Warning, "GameConfig", "Levels.2.Stepstr", "unknown key \"Stepstr\""},
        {"default step list", [](json& g, json&) { g["Levels"]["1"].erase("StepStr"); }, Warning, "GameConfig", "Levels.1", "plays the default list"},
        {"paint on a separate garment", [](json& g, json&) { SetSteps(g, "7+1,2+1+1", 2); },
         Warning, "GameConfig", "Levels.2.StepStr", "garment 1001 is a separate one"},
        {"unknown top-level key", [](json& g, json&) { g["Level"] = json::object(); }, Warning, "GameConfig", "Level", "unknown key"},
    };
    for (const BadCase& c : cases) {
        // Adds the case name to each failure inside the loop, as the failing line is the same for
        // all cases.
        SCOPED_TRACE(c.name);
        // Fresh copies for each case, so no breakage carries over into the next.
        json game = BaseGame(), pose = BasePose();
        c.breakIt(game, pose);
        std::vector<ContentProblem> problems = Check(game, pose);
        bool found = false;
        // It is enough that one problem matches in all four respects. One change may cause several
        // reports, so neither their number nor their order is checked.
        for (const ContentProblem& p : problems)
            found = found || (p.Severity == c.severity && p.Asset == c.asset && p.KeyPath == c.keyPath &&
                              p.Explanation.find(c.explanation) != std::string::npos);
        EXPECT_TRUE(found) << "expected " << c.asset << ": " << c.keyPath << ": " << c.explanation << "\ngot:\n" << Dump(problems);
        // For errors the summary function has to agree with the list. Warning cases make no claim
        // about it.
        if (c.severity == Error) {
            EXPECT_TRUE(HasErrors(problems)) << Dump(problems);
        }
    }
}

TEST(ContentChecker, ProblemsCarryTheirLine) {
    // Written by hand so that line and column are fixed. Colors is left out altogether, which by
    // itself causes no report; only the use of colour 4 does.
    const char* game = "{\n"
                       "  \"Characters\": { \"1\": \"1_1_1\" },\n"
                       "  \"Levels\": {\n"
                       "    \"1\": { \"CharacterIndex\": 1, \"ClothIndex\": 3001, \"StepStr\": \"1,2+1+4\" }\n"
                       "  },\n"
                       "  \"VipLevels\": { \"1\": { \"CharacterIndex\": 1, \"ClothIndex\": 3001, \"StepStr\": \"1\" } }\n"
                       "}\n";
    std::vector<ContentProblem> problems = CheckContentTexts(game, BasePose().dump());
    // Exactly one problem, asserted before the list is indexed.
    ASSERT_EQ(problems.size(), 1u) << Dump(problems);
    EXPECT_EQ(problems[0].KeyPath, "Levels.1.StepStr");
    EXPECT_EQ(problems[0].Line, 4);
    EXPECT_EQ(problems[0].Column, 64);
    EXPECT_EQ(problems[0].ToString(), "error: GameConfig: Levels.1.StepStr (line 4, column 64): entry 2 \"2+1+4\": colour 4 is not a key of Colors");

    std::vector<ContentProblem> syntax = CheckContentTexts("{\n \"Levels\": {\n  \"1\": {}\n  \"2\": {}\n }\n}", BasePose().dump());
    // The text also lacks Characters and VipLevels, yet a single problem is expected: once the
    // syntax fails, the content rules are not applied to that asset.
    ASSERT_EQ(syntax.size(), 1u) << Dump(syntax);
    EXPECT_EQ(syntax[0].Asset, "GameConfig");
    EXPECT_EQ(syntax[0].Line, 4);
    EXPECT_TRUE(syntax[0].IsError());
}

TEST(ContentChecker, MissingAssetIsAnErrorNotACrash) {
    namespace fs = std::filesystem;
    test::TempFolder dir("content-checker");
    // Only the pose file is written, so the one problem expected can come only from the absent
    // GameConfig, with no follow-up reports about its levels.
    dir.Write("PoseConfig.json", BasePose().dump());
    std::vector<ContentProblem> problems = CheckContent(AssetDatabase(dir.Path()));
    ASSERT_EQ(problems.size(), 1u) << Dump(problems);
    EXPECT_EQ(problems[0].Asset, "GameConfig");
    EXPECT_NE(problems[0].Explanation.find("asset not found: GameConfig"), std::string::npos);
}

TEST(ContentChecker, ShippedAssetsPassWithoutProblems) {
    AssetDatabase assets(ATELIER_SOURCE_ASSET_DIR);
    std::vector<ContentProblem> problems = CheckContent(assets);
    // Stricter than HasErrors: a mere warning in the shipped assets fails this as well.
    EXPECT_TRUE(problems.empty()) << Dump(problems);
}

// The character pieces as the game registers them, over the shipped folder.
struct BuiltNames {
    // Members are initialised in declaration order, so database has to stay above cache, which is
    // built from it.
    AssetDatabase database{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{database};
    AssetNames names;
    BuiltNames() {
        RegisterCharacterAssets(cache);
        RegisterPaintAssets(cache);
        RegisterBrushAssets(cache);
        RegisterNecklaceAssets(cache);
        RegisterPuzzleAssets(cache);
        RegisterFurAssets(cache);
        RegisterShaveAssets(cache);
        RegisterStickyAssets(cache);
        // Comes after the registrations so that the names cover what they add. A step whose pieces
        // are registered by a further function needs that call above this line.
        names = AssetNames::Of(cache);
    }
};

TEST(ContentChecker, EveryTemplateAndMaterialTheCharactersLoadIsThere) {
    BuiltNames built;
    // The third argument switches on the search for templates and materials. The base game must
    // pass with it too before the cases below can mean anything.
    std::vector<ContentProblem> clean = CheckContentTexts(BaseGame().dump(2), BasePose().dump(2), &built.names);
    EXPECT_TRUE(clean.empty()) << Dump(clean);

    // Without the undone garment only the second catwalk rival of level 3 is short of it.
    AssetNames noUndone = built.names;
    // Hides a single template and passes other names on to the untouched built.names. Asking
    // noUndone itself here would call this same function again without end.
    noUndone.HasTemplate = [&](std::string_view n) { return n != "Clothes_Undone_3002" && built.names.HasTemplate(n); };
    AssetNames noPatch = built.names;
    noPatch.HasTemplate = [&](std::string_view n) { return n != "FurStraight_1" && built.names.HasTemplate(n); };
    AssetNames noRazor = built.names;
    // The base VIP level starts with 10+1_1, which loads both the hair patch and this razor, so
    // hiding either one is enough without changing the game.
    noRazor.HasTemplate = [&](std::string_view n) { return n != "Shave_1" && built.names.HasTemplate(n); };
    AssetNames noStrip = built.names;
    noStrip.HasTemplate = [&](std::string_view n) { return n != "Glue_3" && built.names.HasTemplate(n); };
    // A case either changes the game so that it asks for a piece that does not exist, or leaves it
    // alone and passes names with one piece hidden. Faults in a character are reported at the
    // level that uses it: eyes 9 in character 3 appear under Levels.3. The sign of ClothIndex
    // picks the template, -999 giving Clothes_Finish_999, and cutting turns 4001 into -4001.
    // Puzzle 77 is given a title first, so that the template is what it lacks.
    const struct {
        const char* name;
        std::function<void(json&)> breakIt;
        const AssetNames* names;
        const char* keyPath;
        const char* explanation;
    } cases[] = {
        {"garment without template", [](json& g) { g["Levels"]["2"]["ClothIndex"] = -999; }, &built.names, "Levels.2",
         "the customer would be assembled with the template \"Clothes_Finish_999\""},
        {"eyes outside the palette", [](json& g) { g["Characters"]["3"] = "1_4_9"; }, &built.names, "Levels.3", "\"Mat_Eyes_9\""},
        {"hair style unknown", [](json& g) { g["Characters"]["2"] = "2_7_1"; }, &built.names, "Levels.2", "\"Hair_7\""},
        {"cutting a new-body garment", [](json& g) { g["VipLevels"]["1"]["StepStr"] = "1,4+1+3"; }, &built.names, "VipLevels.1",
         "the customer after cutting would be assembled with the template \"Clothes_Initial_-4001\""},
        {"gem without template", [](json& g) { g["Levels"]["1"]["StepStr"] = "6+1_2+1_77"; }, &built.names, "Levels.1.StepStr",
         "gem 77 has no template \"Pearl_77\""},
        {"puzzle set without templates", [](json& g) { g["PuzzlePointTexts"]["77"] = "Make a Mystery"; g["Levels"]["2"]["StepStr"] = "7+77"; },
         &built.names, "Levels.2.StepStr", "puzzle 77 has no template \"Puzzle_Target_77\""},
        {"second rival's undone garment", [](json&) {}, &noUndone, "Levels.3", "catwalk rival 2 would be assembled with the template \"Clothes_Undone_3002\""},
        {"print without its material", [](json& g) { g["VipLevels"]["1"]["StepStr"] = "3+1+2_99"; }, &built.names,
         "VipLevels.1.StepStr", "pattern 99 has no material \"Mat_Brush_99\""},
        {"hair patch without template", [](json&) {}, &noPatch, "VipLevels.1.StepStr", "loads the template \"FurStraight_1\""},
        {"razor without template", [](json&) {}, &noRazor, "VipLevels.1.StepStr", "loads the template \"Shave_1\""},
        {"wax strip without template", [](json& g) { g["Levels"]["2"]["StepStr"] = "9+3_2"; }, &noStrip, "Levels.2.StepStr",
         "loads the template \"Glue_3\""},
    };
    for (const auto& c : cases) {
        json game = BaseGame();
        c.breakIt(game);
        // The poses stay as they are in every case; just the game and the set of names vary.
        std::vector<ContentProblem> problems = CheckContentTexts(game.dump(2), BasePose().dump(2), c.names);
        // The severity is fixed to error, since a missing piece is never expected as a warning in
        // this table.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.IsError() && p.KeyPath == c.keyPath && p.Explanation.find(c.explanation) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.name << ":\n" << Dump(problems);
    }
}

TEST(ContentChecker, ShippedLevelsFindEveryCharacterPiece) {
    BuiltNames built;
    // Configuration and names come from the same folder, so this catches a level that asks for a
    // piece nobody has added, as well as a piece that was removed or renamed.
    std::vector<ContentProblem> problems = CheckContent(built.database, &built.names);
    EXPECT_TRUE(problems.empty()) << Dump(problems);
}

// What the level designer promised: enough levels, every step kind somewhere, simple first level.
TEST(ContentChecker, ShippedLevelsUseEveryStepKind) {
    AssetDatabase assets(ATELIER_SOURCE_ASSET_DIR);
    // Parsed without the checker, because the tests here concern amounts and variety, which its
    // rules do not cover.
    GameConfig config = GameConfigRead::Parse(assets.ReadText("GameConfig"));
    // These are lower limits, so adding content does not disturb them.
    EXPECT_GE(config.Levels.size(), 30u);
    EXPECT_GE(config.VipLevels.size(), 3u);
    EXPECT_GE(config.Characters.size(), 8u);
    EXPECT_GE(config.Colors.size(), 12u);
    std::set<std::string> codes;
    // VIP levels are not counted: a step kind found only there would still be reported as unused.
    for (const auto& [key, level] : config.Levels)
        for (const StepEntry& entry : ParseStepList(level.StepStr)) codes.insert(entry.Code);
    // Runs over the table of step codes, so a newly added code fails here until an ordinary level
    // uses it.
    for (const StepCodeInfo& info : StepCodeInfo::All()) EXPECT_TRUE(codes.count(std::string(info.Code))) << info.Code;
    // at throws if level 1 is absent, whereas operator[] would insert an empty level.
    std::vector<StepEntry> first = ParseStepList(config.Levels.at(1).StepStr);
    // Guards the two index accesses below, and also holds the first level to exactly two steps:
    // cutting, then painting.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Info()->Kind, StepKind::Cut);
    EXPECT_EQ(first[1].Info()->Kind, StepKind::Paint);
}
} // namespace
} // namespace atelier
