/*
 * Checks the furniture configuration reader, which turns JSON into three lists keyed by level, one
 * for each group. The first test loads the game's own asset through Initialize and checks its
 * balance; the others call the static Parse on text built from a small valid object. Unlike the
 * content check, which collects problems, a bad configuration here ends in an AssetError.
 */
#include "game/meta/furniture/FurnitureConfigRead.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetError.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace atelier {
namespace {
using json = nlohmann::json;

// Covers the accepted extremes as well: a list with no levels and a price of -1 must both parse.
json ValidFurnitureConfig() {
    return json::parse(R"({
        "m_ListOfFurnitureOfLeft": {"1": {"m_ResName": "A", "m_Location": 2, "m_Price": 200}, "2": {"m_ResName": "B", "m_Location": 2, "m_Price": -1}},
        "m_ListOfFurnitureOfMiddle": {"1": {"m_ResName": "C", "m_Location": 0, "m_Price": 300}},
        "m_ListOfFurnitureOfRight": {}
    })");
}

TEST(FurnitureConfigRead, ReadsTheShippedConfigurationAtStartUp) {
    AssetDatabase db(ATELIER_SOURCE_ASSET_DIR);
    AssetCache cache(db);
    Logger log;
    FurnitureConfigRead read(cache, log);
    read.Initialize();
    for (const auto* list : {&read.M_ListOfFurnitureOfLeft(), &read.M_ListOfFurnitureOfMiddle(), &read.M_ListOfFurnitureOfRight()}) {
        EXPECT_GE(list->size(), 5u);
        // Starting at 0 also forces the first price above zero, so the -1 that Parse accepts would
        // fail in the game's own lists.
        int previous = 0;
        // The comparison relies on the list iterating in rising level order.
        for (const auto& [level, entry] : *list) {
            EXPECT_GT(entry.m_Price, previous) << "prices rise level by level";
            previous = entry.m_Price;
        }
    }
}

TEST(FurnitureConfigRead, ParsesEveryListWithItsEntries) {
    const FurnitureConfig config = FurnitureConfigRead::Parse(ValidFurnitureConfig().dump());
    ASSERT_EQ(config.m_ListOfFurnitureOfLeft.size(), 2u);
    EXPECT_EQ(config.m_ListOfFurnitureOfLeft.at(2).m_ResName, "B");
    EXPECT_EQ(config.m_ListOfFurnitureOfLeft.at(2).m_Location, 2);
    EXPECT_EQ(config.m_ListOfFurnitureOfLeft.at(2).m_Price, -1);
    // Goes through ListOf to confirm that the Middle group is mapped to the middle list.
    EXPECT_EQ(config.ListOf(FurnitureLocation::Middle).at(1).m_ResName, "C");
    EXPECT_TRUE(config.m_ListOfFurnitureOfRight.empty());
}

// Each case breaks one thing in a valid configuration. Adding level 4 after levels 1 and 2 leaves
// 3 missing, and slots are refused on both sides of the range 0 to 3.
TEST(FurnitureConfigRead, RefusesWhatTheRoomCannotPlaceNamingTheKey) {
    const struct {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* mention;
    } cases[] = {
        {"missing list", [](json& j) { j.erase("m_ListOfFurnitureOfRight"); }, "m_ListOfFurnitureOfRight"},
        {"gap in the levels", [](json& j) { j["m_ListOfFurnitureOfLeft"]["4"] = j["m_ListOfFurnitureOfLeft"]["1"]; }, "m_ListOfFurnitureOfLeft"},
        {"slot 4", [](json& j) { j["m_ListOfFurnitureOfMiddle"]["1"]["m_Location"] = 4; }, "slot 4"},
        {"negative slot", [](json& j) { j["m_ListOfFurnitureOfMiddle"]["1"]["m_Location"] = -1; }, "slot -1"},
        {"empty template", [](json& j) { j["m_ListOfFurnitureOfLeft"]["2"]["m_ResName"] = ""; }, "m_ResName"},
        {"price as text", [](json& j) { j["m_ListOfFurnitureOfLeft"]["1"]["m_Price"] = "200"; }, "m_Price"},
        {"no price", [](json& j) { j["m_ListOfFurnitureOfLeft"]["1"].erase("m_Price"); }, "m_Price"},
    };
    for (const auto& c : cases) {
        // A new copy per case keeps one case's damage out of the next.
        json j = ValidFurnitureConfig();
        c.breakIt(j);
        try {
            FurnitureConfigRead::Parse(j.dump(2));
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const AssetError& e) {
            // The message has to contain the culprit and, in the next check, the asset's name, so
            // the fault can be found from the text alone.
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("FurnitureConfig"), std::string::npos) << c.name << ": " << e.what();
        }
    }
}
} // namespace
} // namespace atelier
