// The whole game's content check (what --check-content runs) on the shipped assets with one file
// laid over them: a level must never pass it and then fail to find its asset in play.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "game/startup/ContentChecker.hpp"
#include "game/startup/GameAssets.hpp"
#include "tests/engine/assets/TempFolder.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
TEST(WholeGameCheck, AGarmentWithoutCuttingTimelinesIsAnErrorWithItsLine) {
    test::TempFolder overlay{"whole-check"};
    overlay.Write("config/GameConfig.json",
                  "{\"Levels\": {\"1\": {\"CharacterIndex\": 1,\n \"ClothIndex\": 3005, \"StepStr\": \"1\"}},\n"
                  " \"VipLevels\": {\"1\": {\"CharacterIndex\": 1, \"ClothIndex\": 3001, \"StepStr\": \"1\"}},\n"
                  " \"Characters\": {\"1\": \"1_1_1\"}}");
    AssetDatabase db(ATELIER_SOURCE_ASSET_DIR);
    db.AddOverlay(overlay.Path());
    AssetCache cache(db);
    RegisterGameAssets(cache);
    AssetNames names = AssetNames::Of(cache);
    names.Cache = &cache;
    const auto problems = CheckContent(db, &names);
    bool found = false;
    for (const ContentProblem& p : problems)
        if (p.IsError() && p.Explanation.find("Clothes_TimeLine_Avatar_3005") != std::string::npos) {
            found = true;
            EXPECT_EQ(p.KeyPath, "Levels.1");
            EXPECT_GT(p.Line, 0);
        }
    EXPECT_TRUE(found);
}
} // namespace
} // namespace atelier
