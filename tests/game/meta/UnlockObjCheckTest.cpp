/*
 * Checks the validation of the three unlock lists, first as JSON texts against a set of sprite
 * names and then as files in an asset folder. Lists holds a sound text for each route, and a test
 * spoils one text or removes one sprite so that the reported problem can be traced to that change.
 * Problems carry the asset, the key path and an explanation, and are either errors or warnings.
 */
#include "game/meta/UnlockObjCheck.hpp"

#include "engine/assets/AssetDatabase.hpp"

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace atelier {
namespace {
std::string Dump(const std::vector<ContentProblem>& problems) {
    std::string out;
    for (const ContentProblem& p : problems) out += p.ToString() + "\n";
    return out;
}

std::string Placed(const std::string& id) {
    // Doubled braces are how fmt writes a literal brace, so the lone pair after m_Id is the only
    // place that is filled in.
    return fmt::format(R"({{"m_Id": "{}", "m_PosOnUI": {{"x": 0, "y": 0, "z": 0}}, "m_RotOnUI": {{"x": 0, "y": 0, "z": 0}}, "m_ScaOnUI": {{"x": 1, "y": 1, "z": 1}}}})", id);
}

// Sprites for tools of variant 1 and items 1 to 9 of the other categories, as the atlas has them.
std::set<std::string> Sprites() {
    // The position in this array is the tool kind minus one: id 4_2_1 needs the second name
    // followed by variant 1.
    const char* tools[9] = {"工具_剪刀_", "工具_喷漆罐_", "工具_滚刷_", "工具_支架_", "工具_衣服破碎器_",
                            "工具_指甲破碎器_", "工具_脱毛棒_", "工具_剃须套装_", "工具_熨斗_"};
    // Paint colours, brush textures and nail textures share one shadow picture per category, while
    // pearls and tools have a shadow for each item.
    std::set<std::string> names = {"ShadowPaintColor", "ShadowBrushTexture", "ShadowNailTexture"};
    for (int n = 1; n <= 9; ++n) {
        for (const char* family : {"PaintColor_", "BrushTexture_", "Pearl_", "ShadowPearl_", "NailTexture_"})
            names.insert(fmt::format("{}{}", family, n));
        names.insert(fmt::format("{}1", tools[n - 1]));
        names.insert(fmt::format("Shadow_{}1", tools[n - 1]));
    }
    return names;
}

// A sound set that uses each category once. The first two lists need placements on their entries
// and the third does not.
struct Lists {
    std::string progressBar = fmt::format(R"({{"m_SingleUnlockObjs": {{"1": {}, "2": {}}}}})", Placed("4_2_1"), Placed("5_3"));
    std::string modelsTake = fmt::format(R"({{"m_SingleUnlockObjs": {{"1": {}}}}})", Placed("6_4"));
    std::string oneOf3 = R"({"m_SingleUnlockObjs": {"1": {"m_Id": "7_5"}, "2": {"m_Id": "8_6"}}})";

    std::vector<ContentProblem> Check(const std::set<std::string>& sprites = Sprites()) const {
        // The texts go in the order progress bar, salesman, lottery.
        return CheckUnlockObjTexts({progressBar, modelsTake, oneOf3}, sprites);
    }
};

// The one error expected, by asset, key path and a word of its explanation.
void ExpectOneError(const std::vector<ContentProblem>& problems, const std::string& asset, const std::string& keyPath,
                    const std::string& mention) {
    // Stops the helper before problems[0] is touched when the list is empty. A fatal assertion
    // leaves only this function, not the calling test.
    ASSERT_EQ(problems.size(), 1u) << Dump(problems);
    EXPECT_TRUE(problems[0].IsError()) << Dump(problems);
    EXPECT_EQ(problems[0].Asset, asset);
    EXPECT_EQ(problems[0].KeyPath, keyPath);
    EXPECT_NE(problems[0].Explanation.find(mention), std::string::npos) << Dump(problems);
    EXPECT_GT(problems[0].Line, 0);
}

TEST(UnlockObjCheck, SoundListsPass) { EXPECT_TRUE(Lists{}.Check().empty()) << Dump(Lists{}.Check()); }

TEST(UnlockObjCheck, RefusesGapsInThePositions) {
    Lists lists;
    // Two entries must sit at positions 1 and 2, so the 3 is reported along with the missing 2,
    // against the list as a whole and not against an entry.
    lists.oneOf3 = R"({"m_SingleUnlockObjs": {"1": {"m_Id": "7_5"}, "3": {"m_Id": "8_6"}}})";
    ExpectOneError(lists.Check(), "UnlockObjConfigWith1Of3", "m_SingleUnlockObjs", "missing 2, unexpected 3");
}

TEST(UnlockObjCheck, RefusesAnUnknownCategory) {
    Lists lists;
    lists.oneOf3 = R"({"m_SingleUnlockObjs": {"1": {"m_Id": "9_5"}, "2": {"m_Id": "8_6"}}})";
    ExpectOneError(lists.Check(), "UnlockObjConfigWith1Of3", "m_SingleUnlockObjs.1.m_Id", "category \"9\" is unknown");
}

TEST(UnlockObjCheck, RefusesAnIdWhoseSpriteIsMissing) {
    std::set<std::string> sprites = Sprites();
    // The picture of 5_3, which stands at position 2 of the progress bar list.
    sprites.erase("PaintColor_3");
    ExpectOneError(Lists{}.Check(sprites), "UnlockObjConfigWithProgressBar", "m_SingleUnlockObjs.2.m_Id", "PaintColor_3");

    // A tool variant the atlas does not draw, and a tool kind that names nothing.
    for (const char* id : {"4_2_4", "4_10_1"}) {
        Lists lists;
        lists.progressBar = fmt::format(R"({{"m_SingleUnlockObjs": {{"1": {}, "2": {}}}}})", Placed(id), Placed("5_3"));
        std::vector<ContentProblem> problems = lists.Check();
        // More than one problem may be reported for such an id, so only the first is looked at.
        ASSERT_FALSE(problems.empty()) << id;
        EXPECT_TRUE(problems[0].IsError()) << Dump(problems);
    }
}

TEST(UnlockObjCheck, SalesmanDecoysNeedEveryItemPicture) {
    std::set<std::string> sprites = Sprites();
    // The picture of 6_4 itself stays. The salesman shows other items of the same category beside
    // it, so a gap among those counts as an error as well.
    sprites.erase("BrushTexture_8"); // only a decoy of 6_4 can show it
    ExpectOneError(Lists{}.Check(sprites), "UnlockObjConfigWithModelsTake", "m_SingleUnlockObjs.1.m_Id", "BrushTexture_8");
}

TEST(UnlockObjCheck, RefusesMalformedIdsAndMissingPlacements) {
    struct Case {
        std::string progressBar, keyPath, mention;
    };
    // Each list has a single entry at position 1, so no gap hides the problem under test. A bad id
    // is reported at m_Id, a missing placement at the entry that lacks it.
    const std::vector<Case> cases = {
        {fmt::format(R"({{"m_SingleUnlockObjs": {{"1": {}}}}})", Placed("5")), "m_SingleUnlockObjs.1.m_Id", "item number"},
        {fmt::format(R"({{"m_SingleUnlockObjs": {{"1": {}}}}})", Placed("4_2")), "m_SingleUnlockObjs.1.m_Id", "4_KIND_VARIANT"},
        {R"({"m_SingleUnlockObjs": {"1": {"m_Id": "5_3"}}})", "m_SingleUnlockObjs.1", "m_PosOnUI"},
        {R"({"m_SingleUnlockObjs": {"1": {"m_Id": ""}}})", "m_SingleUnlockObjs.1.m_Id", "empty"},
    };
    for (const Case& c : cases) {
        Lists lists;
        lists.progressBar = c.progressBar;
        std::vector<ContentProblem> problems = lists.Check();
        ASSERT_FALSE(problems.empty()) << c.progressBar;
        EXPECT_EQ(problems[0].KeyPath, c.keyPath) << Dump(problems);
        EXPECT_NE(problems[0].Explanation.find(c.mention), std::string::npos) << Dump(problems);
    }
}

TEST(UnlockObjCheck, WarnsOfAnIdGivenTwice) {
    Lists lists;
    // 5_3 already stands at position 2 of the progress bar list. The repeat is allowed with a
    // warning, which names that other place.
    lists.oneOf3 = R"({"m_SingleUnlockObjs": {"1": {"m_Id": "5_3"}, "2": {"m_Id": "8_6"}}})";
    std::vector<ContentProblem> problems = lists.Check();
    ASSERT_EQ(problems.size(), 1u) << Dump(problems);
    EXPECT_FALSE(problems[0].IsError());
    EXPECT_NE(problems[0].Explanation.find("UnlockObjConfigWithProgressBar m_SingleUnlockObjs.2"), std::string::npos)
        << Dump(problems);
}

TEST(UnlockObjCheck, ShippedListsPassAndAFolderWithoutListsIsNotChecked) {
    std::vector<ContentProblem> problems;
    CheckUnlockObjContent(AssetDatabase(ATELIER_SOURCE_ASSET_DIR), problems);
    EXPECT_TRUE(problems.empty()) << Dump(problems);

    const auto dir = std::filesystem::path(::testing::TempDir()) / "atelier_unlock_check";
    // An interrupted earlier run may have left files here, and a leftover list would change what
    // is checked.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the check reads it.
    std::ofstream(dir / "GameConfig.json") << "{}";
    CheckUnlockObjContent(AssetDatabase(dir), problems);
    EXPECT_TRUE(problems.empty()) << Dump(problems);

    // One list present: the others are reported missing.
    std::ofstream(dir / "UnlockObjConfigWith1Of3.json") << Lists{}.oneOf3;
    // Just the pictures that 7_5 and 8_6 need, so the one list present is sound and only the two
    // missing lists remain to be reported.
    std::ofstream(dir / "SpriteAtlas_UI.json") << R"({"sprites": {"Pearl_5": {}, "ShadowPearl_5": {}, "NailTexture_6": {}, "ShadowNailTexture": {}}})";
    CheckUnlockObjContent(AssetDatabase(dir), problems);
    // Cleans up before the assertions, because a fatal one would leave the test and the folder
    // behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(problems.size(), 2u) << Dump(problems);
    EXPECT_EQ(problems[0].Asset, "UnlockObjConfigWithProgressBar");
    EXPECT_EQ(problems[1].Asset, "UnlockObjConfigWithModelsTake");
}
} // namespace
} // namespace atelier
