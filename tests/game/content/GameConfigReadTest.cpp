/*
 * Checks that the game configuration JSON becomes a GameConfig, that malformed text fails with an
 * AssetError naming the place, and that look-ups of absent keys fail just as precisely. The parser
 * tests pass text straight to Parse, and the look-up test hands a parsed config to Adopt, so
 * neither goes through Initialize. The fixture tests write config/GameConfig.json into a temporary
 * folder and call Initialize, which covers the path from disk to log line. The last test reads the
 * real asset folder, so an edit of the content alone can make it fail.
 */
#include "game/content/GameConfigRead.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"

#include "tests/engine/assets/TempFolder.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace atelier {
namespace {
namespace fs = std::filesystem;

// Levels 1 and 2 carry garment 3001 with opposite signs, level 3 is empty to show the defaults,
// and the two colours differ in letter case. The tests below rely on these exact numbers and on
// there being no character 0.
constexpr const char* SmallConfig = R"({
  "Characters": { "1": "1_2_3", "2": "2_4_1" },
  "Levels": {
    "1": { "CharacterIndex": 1, "ClothIndex": 3001, "StepStr": "1,2+1+1_2" },
    "2": { "CharacterIndex": 2, "ClothIndex": -3001, "StepStr": "8+1+4" },
    "3": {}
  },
  "VipLevels": { "1": { "CharacterIndex": 2, "ClothIndex": 1001, "StepStr": "7+1" } },
  "Colors": { "1": "F7A8B8", "2": "a8d8ea" },
  "PuzzlePointTexts": { "1": "Make a Bag" }
})";

// Turns the outcome of a parse into text that a table row can search. Another exception type is
// not caught and fails the test; text that parses gives "no error", which contains none of the
// expected parts.
std::string ErrorOf(std::string_view text) {
    try {
        GameConfigRead::Parse(text);
    } catch (const AssetError& error) {
        return error.what();
    }
    return "no error";
}

TEST(GameConfigRead, ParsesTheMapsAndFillsDefaults) {
    GameConfig config = GameConfigRead::Parse(SmallConfig);
    EXPECT_EQ(config.Characters.at(2), "2_4_1");
    // The lower-case digits come back as written: parsing accepts both cases and converts neither.
    EXPECT_EQ(config.Colors.at(2), "a8d8ea");
    EXPECT_EQ(config.PuzzlePointTexts.at(1), "Make a Bag");
    EXPECT_EQ(config.VipLevels.at(1).ClothIndex, 1001);
    ASSERT_EQ(config.Levels.size(), 3u);
    EXPECT_EQ(config.Levels.at(1).StepStr, "1,2+1+1_2");
    // An entry without keys: character 0, garment 0, the default three steps.
    EXPECT_EQ(config.Levels.at(3), SingleLevel{});
    // The comparison with SingleLevel{} would pass with whatever default the struct has, so the
    // text itself is pinned here.
    EXPECT_EQ(config.Levels.at(3).StepStr, "1+1_2_3,2+1_2_3,3+1_2_3");
    // A negative garment is the same garment, finished.
    EXPECT_EQ(config.Levels.at(2).GarmentNumber(), config.Levels.at(1).GarmentNumber());
    EXPECT_TRUE(config.Levels.at(2).ArrivesFinished());
    EXPECT_FALSE(config.Levels.at(1).ArrivesFinished());
}

TEST(GameConfigRead, MalformedTextNamesAssetLineAndKeyPath) {
    // All parts must occur somewhere in the message; the wording around them is free.
    struct Case {
        const char* text;
        std::vector<const char*> parts;
    };
    const Case cases[] = {
        {"{\n  \"Levels\": {\n    \"1\": { \"StepStr\": \"1\" }\n    \"2\": {}\n  }\n}", {"GameConfig", "line 4"}},
        {"{\n \"Levels\": {\n  \"1\": { \"CharacterIndex\": \"1\" }\n }\n}",
         {"GameConfig: Levels.1.CharacterIndex (line 3", "expected an integer, found string \"1\""}},
        {"{\n \"Levels\": {\n  \"1\": { \"ClothIndex\": 1.5 }\n }\n}", {"Levels.1.ClothIndex (line 3", "decimal fraction"}},
        {"{\n \"Levels\": {\n  \"1\": { \"StepStr\": 12 }\n }\n}", {"Levels.1.StepStr (line 3", "expected a string"}},
        {"{\n \"Levels\": {\n  \"1\": {},\n  \"2\": { \"StepStr\": \"1,2+1_x\" }\n }\n}",
         {"GameConfig: Levels.2.StepStr (line 4", "entry 2 \"2+1_x\": target \"x\" is not a decimal integer"}},
        {"{ \"Levels\": { \"1\": { \"StepStr\": \"1,12+1\" } } }", {"Levels.1.StepStr", "\"12\" is not a step code"}},
        {"{ \"Levels\": { \"1\": {}, \"one\": {} } }", {"Levels.one", "key \"one\" is not an integer"}},
        {"{ \"Levels\": { \"1\": {}, \"01\": {} } }", {"Levels.1", "repeats key"}},
        {"{ \"Levels\": { \"1\": {}, \"3\": {} } }", {"GameConfig: Levels", "missing 2, unexpected 3"}},
        {"{ \"Levels\": { \"1\": {} }, \"VipLevels\": { \"2\": {} } }", {"VipLevels", "missing 1, unexpected 2"}},
        {"{ \"Levels\": { \"1\": {} }, \"Characters\": { \"1\": \"1_2\" } }", {"Characters.1", "skin_hair_eyes"}},
        {"{ \"Levels\": { \"1\": {} }, \"Colors\": { \"1\": \"#F7A8B8\" } }", {"Colors.1", "six hexadecimal digits"}},
        {"{ \"Levels\": { \"1\": [] } }", {"Levels.1", "expected an object, found array"}},
        {"{ \"Levels\": {} }", {"Levels", "no level entries"}},
        {"{ \"Characters\": {} }", {"GameConfig: (root)", "missing key \"Levels\""}},
        {"[]", {"GameConfig: (root)", "expected an object"}},
    };
    for (const Case& c : cases) {
        std::string message = ErrorOf(c.text);
        // The rows have no names, so a failure prints the input beside the message it gave.
        for (const char* part : c.parts) EXPECT_NE(message.find(part), std::string::npos) << c.text << "\n-> " << message;
    }
}

TEST(GameConfigRead, MissingKeysFailAtLookupNamingAssetPathAndValue) {
    AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
    AssetCache cache(database);
    Logger log;
    GameConfigRead read(cache, log);
    // The configuration comes from the text above; the database and cache are there because the
    // reader's constructor takes a cache.
    read.Adopt(GameConfigRead::Parse(SmallConfig));

    EXPECT_EQ(read.CharacterOf(read.LevelAt(1)), "1_2_3");
    // VIP entry 1 has CharacterIndex 2, whose "2_4_1" is split into the numbers 2, 4 and 1.
    // CharacterOf above returns such a text unsplit.
    EXPECT_EQ(read.CharacterLooksOf(read.VipLevelAt(1)), (CharacterLooks{2, 4, 1}));
    EXPECT_EQ(read.ColorAt(1), "F7A8B8");
    EXPECT_EQ(read.PuzzlePointTextAt(1), "Make a Bag");
    // Counts the normal levels only; the VIP entry is not added.
    EXPECT_EQ(read.AllLevelNumber(), 3);

    // The look-up arrives as a lambda so that it throws inside this try and not while the
    // arguments are being evaluated.
    auto failure = [](auto&& lookup) -> std::string {
        try {
            lookup();
        } catch (const AssetError& error) {
            return error.what();
        }
        return "no error";
    };
    // Level 3 has no CharacterIndex, so it asks for character 0.
    EXPECT_EQ(failure([&] { read.CharacterOf(read.LevelAt(3)); }).rfind("GameConfig: Characters.0: no such key (CharacterIndex 0", 0), 0u);
    // Here the whole message is compared. Where rfind(prefix, 0) is used instead, it can match
    // only at position 0, which makes it a test of how the message begins.
    EXPECT_EQ(failure([&] { read.ColorAt(9); }), "GameConfig: Colors.9: no such key (colour number of a paint step's needs)");
    EXPECT_EQ(failure([&] { read.PuzzlePointTextAt(4); }).rfind("GameConfig: PuzzlePointTexts.4: no such key", 0), 0u);
    // LevelAt takes exact keys and does not wrap, so 4 is an error with three levels. The range in
    // the message follows the adopted configuration.
    EXPECT_EQ(failure([&] { read.LevelAt(4); }), "GameConfig: Levels.4: no such key (level entries run 1 to 3)");
    EXPECT_EQ(failure([&] { read.VipLevelAt(0); }), "GameConfig: VipLevels.0: no such key (VIP entries run 1 to 1)");
}

TEST(GameConfigRead, CharacterLooksAreThreeDecimalIntegers) {
    EXPECT_EQ(CharacterLooks::TryParse("3_4_2"), (CharacterLooks{3, 4, 2}));
    EXPECT_EQ(CharacterLooks::TryParse("10_12_1"), (CharacterLooks{10, 12, 1}));
    // These cover too few and too many parts, an empty part at the start, middle and end, a
    // letter, a trailing blank and a decimal point.
    for (const char* bad : {"", "1_2", "1_2_3_4", "1__2", "1_2_", "_1_2", "a_2_3", "1_2_3 ", "1.5_2_3"})
        EXPECT_FALSE(CharacterLooks::TryParse(bad)) << bad;
}

// m_folder must stay declared before m_dir, which is initialised from its path. SetUp makes only
// the config folder, so a test that does not call Write sees a missing asset.
class GameConfigReadAssets : public ::testing::Test {
protected:
    // Tests of this suite run in parallel processes: each needs a folder of its own.
    void SetUp() override { fs::create_directories(m_dir / "config"); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a reader opens it.
    void Write(const char* text) { std::ofstream(m_dir / "config" / "GameConfig.json") << text; }
    test::TempFolder m_folder{"gameconfig"};
    fs::path m_dir = m_folder.Path();
};

TEST_F(GameConfigReadAssets, InitializeReadsTheAssetAndLogs) {
    Write(SmallConfig);
    AssetDatabase database(m_dir);
    AssetCache cache(database);
    Logger log;
    GameConfigRead read(cache, log);
    EXPECT_EQ(read.AllLevelNumber(), 0); // empty before reading
    read.Initialize();
    EXPECT_EQ(read.AllLevelNumber(), 3);
    EXPECT_EQ(read.VipLevels().size(), 1u);
    ASSERT_FALSE(log.Lines().empty());
    // Only the last line is examined, so nothing may be logged after the success message.
    EXPECT_NE(log.Lines().back().find("关卡数据读取成功"), std::string::npos);
}

TEST_F(GameConfigReadAssets, MissingOrBrokenAssetStopsTheReader) {
    // One logger serves both attempts, so the check at the end proves that neither failure logged
    // anything.
    Logger log;
    {
        // The scope ends this database and cache before the file is written, so the second attempt
        // starts with fresh ones.
        AssetDatabase database(m_dir);
        AssetCache cache(database);
        GameConfigRead read(cache, log);
        try {
            read.Initialize();
            // Reached only if Initialize returned. It records the failure but lets the broken-file
            // half still run.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("GameConfig"), std::string::npos) << error.what();
        }
    }
    // This is valid JSON with a value of the wrong type, so it gets past the syntax and fails on
    // the type of ClothIndex.
    Write("{ \"Levels\": { \"1\": { \"ClothIndex\": true } } }");
    AssetDatabase database(m_dir);
    AssetCache cache(database);
    GameConfigRead read(cache, log);
    EXPECT_THROW(read.Initialize(), AssetError);
    EXPECT_TRUE(read.Levels().empty()); // nothing half-read is kept
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameConfigRead, ShippedConfigurationReads) {
    AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
    AssetCache cache(database);
    Logger log;
    GameConfigRead read(cache, log);
    read.Initialize();
    // Lower bounds, so that adding levels does not break the test.
    EXPECT_GE(read.AllLevelNumber(), 30);
    EXPECT_GE(read.VipLevels().size(), 3u);
    // Parse accepts a level whose character does not exist, as level 3 of SmallConfig shows, so
    // the reference is followed here for every normal level.
    for (const auto& [key, level] : read.Levels()) EXPECT_NO_THROW(read.CharacterLooksOf(level)) << "level " << key;
}
} // namespace
} // namespace atelier
