/*
 * Checks that CheckResourceNames and CheckToolTemplates report the assets that levels and
 * unlockables need but cannot find. The first tests describe the existing assets as a plain set of
 * names and compare the whole list of problems, its order included. The tests on shipped data put
 * the real asset database behind the same checks and expect no problem. Which names a step needs
 * comes from the StepRegistry passed in, so a smaller registry narrows what is looked for.
 */
#include "game/content/ResourceNameCheck.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "game/content/GameConfig.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/play/cut/CutStep.hpp"
#include "game/startup/GameAssets.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace atelier {
namespace {
SingleLevel Entry(int cloth, std::string steps) {
    SingleLevel level;
    level.ClothIndex = cloth;
    level.StepStr = std::move(steps);
    return level;
}

// Joins key path and explanation into one text, so a failed comparison prints the problems in
// readable form.
std::vector<std::string> Texts(const std::vector<ContentProblem>& problems) {
    std::vector<std::string> out;
    for (const ContentProblem& p : problems) out.push_back(p.KeyPath + ": " + p.Explanation);
    return out;
}

TEST(ResourceNameCheck, ReportsEachMissingNameOnceWithTheLevelsThatNeedIt) {
    // Level 2 and the VIP level lead to rooms 2 and 4, which are absent. Level 3 has the cutting
    // step with garment 5 and lacks both timelines, while level 4 cuts garment 3, whose timelines
    // are present.
    GameConfig config;
    config.Levels = {{1, Entry(12, "1,2+1+1")}, {2, Entry(-12, "6+1_2+3")}, {3, Entry(5, "2+1+1,1")},
                     {4, Entry(3, "12,1")}}; // "12" is no step: its room is still room 1
    config.VipLevels = {{1, Entry(7, "8+1+2")}};
    const std::set<std::string> present = {"Room_1", "Scissor_1", "Clothes_TimeLine_Avatar_12", "Clothes_TimeLine_Camera_12",
                                           "Clothes_TimeLine_Avatar_3", "Clothes_TimeLine_Camera_3", "SpriteAtlas_UI",
                                           "弹出_AudNor", "Catwalk"};
    // The set is keyed by std::string and cannot be searched with a string_view, hence the copy.
    const auto has = [&present](std::string_view name) { return present.count(std::string(name)) != 0; };
    // One test answers all four look-ups, so a name in the set exists for each kind of asset.
    const ResourceNames names{has, has, has, has};
    // Only the cutting step's own names: the checker, not the other steps, is under test here.
    StepRegistry cutOnly;
    cutOnly.Add(CutStep());
    EXPECT_EQ(Texts(CheckResourceNames(config, names, cutOnly)),
              (std::vector<std::string>{
                  "Levels.2: template \"Room_2\" does not exist (needed by Levels.2)",
                  "Levels.3: timeline \"Clothes_TimeLine_Avatar_5\" does not exist (needed by Levels.3)",
                  "Levels.3: timeline \"Clothes_TimeLine_Camera_5\" does not exist (needed by Levels.3)",
                  "VipLevels.1: template \"Room_4\" does not exist (needed by VipLevels.1)",
              }));

    const auto none = [](std::string_view) { return false; };
    // A configuration without levels still needs three names, and with no level to point at they
    // are reported at the root. The other tests list them as present: SpriteAtlas_UI, 弹出_AudNor
    // and Catwalk.
    const std::vector<ContentProblem> all = CheckResourceNames(GameConfig{}, ResourceNames{none, none, none, none}, StepRegistry::Filled());
    ASSERT_EQ(all.size(), 3u); // the names every run needs
    EXPECT_EQ(all[0].KeyPath, "(root)");
    EXPECT_TRUE(all[0].IsError());
}

TEST(ResourceNameCheck, AFreeCutNeedsTheCutsTimelinesOfItsGarmentAndItsOwnScissors) {
    GameConfig config;
    // Step 13 is the free cut. Both levels lack NewScissor_1, which gives one problem naming both
    // under the first. Garment 5 is wanted by steps 13 and 1 of level 2, yet each of its timelines
    // is reported once.
    config.Levels = {{1, Entry(12, "13")}, {2, Entry(5, "13,1")}};
    const std::set<std::string> present = {"Room_1", "Scissor_1", "Clothes_TimeLine_Avatar_12",
                                           "Clothes_TimeLine_Camera_12", "NewScissor_Base", "SpriteAtlas_UI",
                                           "弹出_AudNor", "Catwalk"};
    const auto has = [&present](std::string_view name) { return present.count(std::string(name)) != 0; };
    EXPECT_EQ(Texts(CheckResourceNames(config, ResourceNames{has, has, has, has}, StepRegistry::Filled())),
              (std::vector<std::string>{
                  "Levels.1: template \"NewScissor_1\" does not exist (needed by Levels.1, Levels.2)",
                  "Levels.2: timeline \"Clothes_TimeLine_Avatar_5\" does not exist (needed by Levels.2)",
                  "Levels.2: timeline \"Clothes_TimeLine_Camera_5\" does not exist (needed by Levels.2)",
              }));
}

TEST(ResourceNameCheck, IroningNeedsTheIronsTemplatesAndItsSounds) {
    GameConfig config;
    config.Levels = {{1, Entry(12, "11,2+1+1")}};
    // Of the iron's two templates and two sounds, one each is left out, so exactly those two must
    // be reported.
    const std::set<std::string> present = {"Room_1", "Iron_1", "熨斗展示_AudNor", "SpriteAtlas_UI", "弹出_AudNor", "Catwalk"};
    const auto has = [&present](std::string_view name) { return present.count(std::string(name)) != 0; };
    EXPECT_EQ(Texts(CheckResourceNames(config, ResourceNames{has, has, has, has}, StepRegistry::Filled())),
              (std::vector<std::string>{
                  "Levels.1: template \"Iron_Base\" does not exist (needed by Levels.1)",
                  "Levels.1: sound \"熨衣服_AudBb\" does not exist (needed by Levels.1)",
              }));
}

TEST(ResourceNameCheck, TheShippedLevelsFindEveryNameTheirBuiltStepsLoad) {
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db};
    // The game's asset types are registered before anything is loaded or looked up through the
    // cache.
    RegisterGameAssets(cache);
    ResourceLoader loader(cache);
    const GameConfig config = GameConfigRead::Parse(loader.LoadText(GameConfigRead::AssetPath)->text);
    const std::vector<ContentProblem> problems = CheckResourceNames(config, ResourceNames::Of(cache), StepRegistry::Filled());
    // Each problem is a failure of its own, so one run shows the full list of missing names.
    for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
}
} // namespace
} // namespace atelier

namespace atelier {
namespace {
TEST(ResourceNameCheck, EveryToolOfAnUnlockablesListNeedsItsTemplate) {
    // Entry 1 is tool kind 2 and needs Paint_-3, its number negated; entry 5 is kind 1 and needs
    // Scissor_2. Both are present, so only entry 3, kind 9, is left to report, with Iron_1.
    const std::string list = R"({"m_SingleUnlockObjs": {
        "1": {"m_Id": "4_2_3"}, "2": {"m_Id": "5_3"}, "3": {"m_Id": "4_9_1"}, "4": {"m_Id": "4_12_1"}, "5": {"m_Id": "4_1_2"}}})";
    const std::set<std::string> present = {"Paint_-3", "Scissor_2"};
    const auto has = [&present](std::string_view name) { return present.count(std::string(name)) != 0; };
    const std::vector<ContentProblem> problems = CheckToolTemplates("UnlockObjConfigWith1Of3", list, ResourceNames{has, has, has, has});
    // A paint colour has no template, and an unknown tool kind is the unlockables check's business.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Asset, "UnlockObjConfigWith1Of3");
    EXPECT_EQ(problems[0].KeyPath, "m_SingleUnlockObjs.3.m_Id");
    EXPECT_NE(problems[0].Explanation.find("\"Iron_1\""), std::string::npos) << problems[0].Explanation;
    // A list that is not valid JSON gives no problems here and does not throw.
    EXPECT_TRUE(CheckToolTemplates("X", "{not json", ResourceNames{has, has, has, has}).empty());
}

TEST(ResourceNameCheck, TheShippedUnlockablesFindEveryToolTemplate) {
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db};
    RegisterGameAssets(cache);
    // The raw text of each list is checked, and comparing with an empty list prints whatever was
    // found.
    for (const char* list : {"UnlockObjConfigWithProgressBar", "UnlockObjConfigWithModelsTake", "UnlockObjConfigWith1Of3"})
        EXPECT_EQ(Texts(CheckToolTemplates(list, db.ReadText(list), ResourceNames::Of(cache))), std::vector<std::string>{}) << list;
}
} // namespace
} // namespace atelier
