/*
 * Checks how the three unlock lists are parsed, refused and loaded. Literal JSON goes straight
 * into the static parse functions, which covers ordering, placements and error messages without
 * any files. The start-up path is then run twice through the asset database and cache, once on an
 * empty folder and once on the game's own asset folder. That last run also ties the lists
 * together, since their ids must jointly cover a fixed set of categories and tool kinds.
 */
#include "game/meta/UnlockObjConfigRead.hpp"

#include "UnlockTestKit.hpp"
#include "engine/assets/AssetError.hpp"
#include "game/types/UnlockCategory.hpp"

#include <gtest/gtest.h>
#include <set>

namespace atelier {
namespace {
// Position 2 is written before position 1 on purpose, so entries have to be found by their key and
// not by their place in the text.
constexpr std::string_view kPlacedUnlocks = R"({"m_SingleUnlockObjs": {
  "2": {"m_Id": "5_3", "m_PosOnUI": {"x": 0, "y": 0, "z": 0}, "m_RotOnUI": {"x": 0, "y": 0, "z": 0}, "m_ScaOnUI": {"x": 1, "y": 1, "z": 1}},
  "1": {"m_Id": "4_2_2", "m_PosOnUI": {"x": 0.5, "y": -1, "z": 2}, "m_RotOnUI": {"x": 10, "y": -30, "z": 0}, "m_ScaOnUI": {"x": 0.8, "y": 0.8, "z": 0.8}}
}})";

TEST(UnlockObjConfigRead, ReadsPositionsInOrderWithTheirPlacements) {
    UnlockObjConfigWithProgressBar list = UnlockObjConfigRead::ParseWithProgressBar(kPlacedUnlocks);
    ASSERT_EQ(list.m_SingleUnlockObjs.size(), 2u);
    const SingleUnlockObjWithTransform& first = list.m_SingleUnlockObjs.at(1);
    EXPECT_EQ(first.m_Id, "4_2_2");
    EXPECT_EQ(first.m_PosOnUI, Vec3(0.5f, -1.0f, 2.0f));
    EXPECT_EQ(first.m_RotOnUI, Vec3(10.0f, -30.0f, 0.0f));
    // The one-argument Vec3 sets x, y and z alike, matching the uniform 0.8 scale in the text.
    EXPECT_EQ(first.m_ScaOnUI, Vec3(0.8f));
    EXPECT_EQ(list.m_SingleUnlockObjs.at(2).m_Id, "5_3");

    // Lottery entries carry an id and no placement. The same entry without a placement is refused
    // for the progress bar list in the next test.
    UnlockObjConfigWith1Of3 lottery = UnlockObjConfigRead::ParseWith1Of3(R"({"m_SingleUnlockObjs": {"1": {"m_Id": "7_4"}}})");
    EXPECT_EQ(lottery.m_SingleUnlockObjs.at(1).m_Id, "7_4");
}

TEST(UnlockObjConfigRead, RefusesMalformedListsNamingTheCulprit) {
    struct Case {
        const char* what;
        std::string text;
        std::string mention;
    };
    // A complete, valid placement shared by the cases below, so that a refusal comes from the one
    // fault a case plants and not from a missing transform.
    const std::string transform = R"("m_PosOnUI": {"x": 0, "y": 0, "z": 0}, "m_RotOnUI": {"x": 0, "y": 0, "z": 0}, "m_ScaOnUI": {"x": 1, "y": 1, "z": 1})";
    const std::vector<Case> cases = {
        {"syntax", R"({"m_SingleUnlockObjs": {)", "UnlockObjConfigWithProgressBar"},
        {"no list", R"({"m_Objs": {}})", "m_SingleUnlockObjs"},
        {"gap", R"({"m_SingleUnlockObjs": {"1": {"m_Id": "5_3", )" + transform + R"(}, "3": {"m_Id": "5_4", )" + transform + "}}}",
         "missing 2"},
        {"position not a number", R"({"m_SingleUnlockObjs": {"one": {"m_Id": "5_3", )" + transform + "}}}", "one"},
        {"no id", R"({"m_SingleUnlockObjs": {"1": {)" + transform + "}}}", "m_Id"},
        {"empty id", R"({"m_SingleUnlockObjs": {"1": {"m_Id": "", )" + transform + "}}}", "empty"},
        {"id not a string", R"({"m_SingleUnlockObjs": {"1": {"m_Id": 53, )" + transform + "}}}", "m_Id"},
        {"no placement", R"({"m_SingleUnlockObjs": {"1": {"m_Id": "5_3"}}})", "m_PosOnUI"},
        {"axis not a number",
         R"({"m_SingleUnlockObjs": {"1": {"m_Id": "5_3", "m_PosOnUI": {"x": "0", "y": 0, "z": 0}, "m_RotOnUI": {"x": 0, "y": 0, "z": 0}, "m_ScaOnUI": {"x": 1, "y": 1, "z": 1}}}})",
         "m_PosOnUI.x"},
    };
    // Every refusal must name the config type as well as the culprit, so that a reader of the log
    // can find both the list and the entry.
    for (const Case& c : cases) {
        try {
            UnlockObjConfigRead::ParseWithProgressBar(c.text);
            // Reached only when the parser returned normally. ADD_FAILURE records the failure
            // without leaving the loop, so the remaining cases still run; an exception of another
            // type is not caught here and would end the test.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const AssetError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("UnlockObjConfigWithProgressBar"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.mention), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(UnlockObjConfigRead, MissingAssetStopsTheStartUp) {
    Logger logger;
    AssetDatabase database(unlock_test::EmptyAssetFolder());
    AssetCache cache(database);
    UnlockObjConfigRead read(cache, logger);
    // The error has to leave Initialize and not be swallowed or replaced by empty lists, so a
    // build without its assets stops at once.
    EXPECT_THROW(read.Initialize(), AssetError);
}

// The shipped lists: read as the game reads them, and covering what the store shows.
TEST(UnlockObjConfigRead, ShippedListsCoverEveryCategoryAndToolKind) {
    Logger logger;
    AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
    AssetCache cache(database);
    UnlockObjConfigRead read(cache, logger);
    // ASSERT and not EXPECT: after a failed Initialize the checks on the lists below would mean
    // nothing.
    ASSERT_NO_THROW(read.Initialize());
    // Lower bounds, so the lists can grow without touching this test, while losing entries below
    // these sizes fails it.
    EXPECT_GE(read.M_ListOfSingleUnlockObjsWithProgressBar().size(), 12u);
    EXPECT_GE(read.M_ListOfSingleUnlockObjsWithModelsTake().size(), 4u);
    EXPECT_GE(read.M_ListOfSingleUnlockObjsWith1Of3().size(), 6u);

    std::set<std::string> categories, toolKinds;
    auto note = [&](const std::string& id) {
        categories.insert(std::string(CategoryPartOf(id)));
        // Takes the part between the first and second underscore, assuming a one-character
        // category: "4_2_2" gives "2". Without a second underscore the count becomes huge and
        // substr stops at the end of the id.
        if (CategoryOf(id) == UnlockCategory::Tools) toolKinds.insert(id.substr(2, id.find('_', 2) - 2));
    };
    for (const auto& [position, entry] : read.M_ListOfSingleUnlockObjsWithProgressBar()) note(entry.m_Id);
    for (const auto& [position, entry] : read.M_ListOfSingleUnlockObjsWithModelsTake()) note(entry.m_Id);
    for (const auto& [position, entry] : read.M_ListOfSingleUnlockObjsWith1Of3()) note(entry.m_Id);
    // The comparison is exact over all three lists together: a category may be absent from one
    // list, but one absent from all of them, or a new one outside 4 to 8, fails here.
    EXPECT_EQ(categories, (std::set<std::string>{"4", "5", "6", "7", "8"}));
    EXPECT_EQ(toolKinds, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}
} // namespace
} // namespace atelier
