/*
 * Runs the furniture content checks on the game's own configuration and on small damaged copies of
 * a valid one. Problems come back as a list of entries with asset, key path and explanation
 * instead of an exception, so the tests can demand exactly one entry per planted fault. A pointer
 * to a lookup function decides whether template names are checked too; null leaves that part out.
 */
#include "game/meta/furniture/FurnitureCheck.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "game/startup/ContentChecker.hpp"
#include "game/startup/GameAssets.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace atelier {
namespace {
using json = nlohmann::json;

// Joins the problems one per line for failure messages, so a failed count also shows what was
// found.
std::string Dump(const std::vector<ContentProblem>& problems) {
    std::string out;
    for (const ContentProblem& p : problems) out += p.ToString() + "\n";
    return out;
}

// The smallest configuration used here as a sound baseline. Its template names must be registered
// by the game, and its -1 price shows that a negative whole number passes the check.
json Valid() {
    return json::parse(R"({
        "m_ListOfFurnitureOfLeft": {"1": {"m_ResName": "Furniture_Plant", "m_Location": 2, "m_Price": 200}},
        "m_ListOfFurnitureOfMiddle": {"1": {"m_ResName": "Furniture_Mirror", "m_Location": 0, "m_Price": 300}},
        "m_ListOfFurnitureOfRight": {"1": {"m_ResName": "Furniture_Sofa", "m_Location": 3, "m_Price": -1}}
    })");
}

// Declaration order matters: the cache refers to the database, and the lookup is taken from the
// cache. The object must outlive each check, because the lookup is passed by pointer.
struct GameTemplates {
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db};
    std::function<bool(std::string_view)> has;
    GameTemplates() {
        // Registration comes before the lookup is taken, so the game's templates are already known
        // to the cache.
        RegisterGameAssets(cache);
        has = AssetNames::Of(cache).HasTemplate;
    }
};

TEST(FurnitureCheck, TheShippedGameChecksCleanWithEveryTemplateRegistered) {
    GameTemplates game;
    AssetNames names = AssetNames::Of(game.cache);
    names.Cache = &game.cache;
    std::vector<ContentProblem> problems;
    CheckFurnitureContent(game.db, &names.HasTemplate, problems);
    EXPECT_TRUE(problems.empty()) << Dump(problems);
    // And the whole checker runs it.
    json broken = json::parse(game.db.ReadText("FurnitureConfig"));
    // Slot 7 is outside the four slots 0 to 3, and the test merely requires that something is
    // reported.
    broken["m_ListOfFurnitureOfLeft"]["1"]["m_Location"] = 7;
    EXPECT_FALSE(CheckFurnitureText(broken.dump(2), &game.has).empty());
}

TEST(FurnitureCheck, ReportsEveryFaultAtItsKey) {
    GameTemplates game;
    // The baseline must give no problem at all, otherwise the count of one in the loop would not
    // point to the planted fault.
    EXPECT_TRUE(CheckFurnitureText(Valid().dump(2), &game.has).empty()) << Dump(CheckFurnitureText(Valid().dump(2), &game.has));
    // Each case edits a fresh copy and states where the problem must be located. A list that is
    // absent has no key of its own to point to, so it is reported at the root with its name in the
    // explanation.
    const struct {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* keyPath;
        const char* mention;
    } cases[] = {
        {"gap", [](json& j) { j["m_ListOfFurnitureOfLeft"]["3"] = j["m_ListOfFurnitureOfLeft"]["1"]; }, "m_ListOfFurnitureOfLeft", "missing 2"},
        {"key not a number", [](json& j) { j["m_ListOfFurnitureOfMiddle"]["one"] = j["m_ListOfFurnitureOfMiddle"]["1"]; }, "m_ListOfFurnitureOfMiddle.one", "decimal"},
        {"slot 4", [](json& j) { j["m_ListOfFurnitureOfRight"]["1"]["m_Location"] = 4; }, "m_ListOfFurnitureOfRight.1.m_Location", "slot 4"},
        {"unregistered template", [](json& j) { j["m_ListOfFurnitureOfLeft"]["1"]["m_ResName"] = "Furniture_Throne"; }, "m_ListOfFurnitureOfLeft.1.m_ResName", "\"Furniture_Throne\""},
        {"missing list", [](json& j) { j.erase("m_ListOfFurnitureOfMiddle"); }, "(root)", "m_ListOfFurnitureOfMiddle"},
        {"price not whole", [](json& j) { j["m_ListOfFurnitureOfRight"]["1"]["m_Price"] = 2.5; }, "m_ListOfFurnitureOfRight.1.m_Price", "integer"},
    };
    for (const auto& c : cases) {
        json j = Valid();
        c.breakIt(j);
        const std::vector<ContentProblem> problems = CheckFurnitureText(j.dump(2), &game.has);
        // Stops the test on a wrong count, since problems[0] below would be out of bounds for an
        // empty list.
        ASSERT_EQ(problems.size(), 1u) << c.name << ":\n" << Dump(problems);
        EXPECT_TRUE(problems[0].IsError()) << c.name;
        EXPECT_EQ(problems[0].KeyPath, c.keyPath) << c.name;
        EXPECT_NE(problems[0].Explanation.find(c.mention), std::string::npos) << c.name << ":\n" << Dump(problems);
    }
    // Without the template names only the structure is checked.
    json j = Valid();
    // The same unknown name was an error above with the lookup supplied; with null it goes
    // unnoticed.
    j["m_ListOfFurnitureOfLeft"]["1"]["m_ResName"] = "Furniture_Throne";
    EXPECT_TRUE(CheckFurnitureText(j.dump(2), nullptr).empty());
}

TEST(FurnitureCheck, MalformedJsonIsOneErrorWithItsLine) {
    // The stray comma after the opening brace sits on the second line of the text, which is where
    // the parser must place the error.
    const std::vector<ContentProblem> problems = CheckFurnitureText("{\n  \"m_ListOfFurnitureOfLeft\": {,\n}", nullptr);
    ASSERT_EQ(problems.size(), 1u) << Dump(problems);
    EXPECT_EQ(problems[0].Asset, "FurnitureConfig");
    EXPECT_NE(problems[0].Explanation.find("line 2"), std::string::npos) << Dump(problems);
}
} // namespace
} // namespace atelier
