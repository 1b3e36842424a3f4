/*
 * Runs the start-up check on the shipped settings and sprite atlas, with single files replaced by
 * broken ones. CheckWith collects the problems and Errors joins the serious ones into one text,
 * which the tests search for the asset, key path, line and reason.
 */
#include "game/startup/StartupAssetCheck.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "tests/engine/assets/TempFolder.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
// The shipped assets with the given files laid over them.
std::vector<ContentProblem> CheckWith(const std::vector<std::pair<std::string, std::string>>& files) {
    // Lives until the function returns, so the overlay files are there while the check reads them;
    // the problems are returned by value.
    test::TempFolder overlay{"startup-check"};
    for (const auto& [name, text] : files) overlay.Write(name, text);
    AssetDatabase db(ATELIER_SOURCE_ASSET_DIR);
    db.AddOverlay(overlay.Path());
    std::vector<ContentProblem> problems;
    CheckStartupAssets(db, problems);
    return problems;
}

// Problems that are not errors are skipped, so an empty result can still go with a non-empty
// problem list.
std::string Errors(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const ContentProblem& p : problems)
        if (p.IsError()) all += p.ToString() + "\n";
    return all;
}

TEST(StartupAssetCheck, TheShippedSettingsAndAtlasPass) { EXPECT_EQ(Errors(CheckWith({})), ""); }

TEST(StartupAssetCheck, BrokenSettingsAndAtlasAreReportedWithAssetKeyAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* fragments[3];
    } cases[] = {
        {"settings/GameSettingsInstaller.json", "", {"GameSettingsInstaller", "line 1", ""}},
        {"settings/GameSettingsInstaller.json", "{\"PlayProcessSettings\": {\"Cut\": {\n\"OutPathTime\": -0.3}}}",
         {"PlayProcessSettings.Cut.OutPathTime", "line 2", "negative"}},
        {"settings/GameSettingsInstaller.json", "{\"PlayProcessSettings\": {\"Paint\": {\"PaintFollowLerp\": 3}}}",
         {"PlayProcessSettings.Paint.PaintFollowLerp", "between 0 and 1", ""}},
        {"settings/GameSettingsInstaller.json", "{\"GameMainSettings\": {\"GameBasePos_Y\": 0, \"GameBasePos_Y\": 1}}",
         {"duplicate key", "GameMainSettings.GameBasePos_Y", ""}},
        {"sprites/SpriteAtlas_UI.json", "{\"pages\": [\"GameConfig\"], \"sprites\": {}}",
         {"SpriteAtlas_UI", "pages.0", "not a PNG"}},
        {"sprites/SpriteAtlas_UI.json", "{\"pages\": [\"SpriteAtlas_UI_0\"],\n \"sprites\": {\"a\": {\"page\": 0, \"x\": -1, \"y\": 0, \"w\": 4, \"h\": 4}}}",
         {"SpriteAtlas_UI", "sprites.a", "outside its page"}},
    };
    for (const Case& c : cases) {
        const std::string errors = Errors(CheckWith({{c.file, c.text}}));
        for (const char* f : c.fragments) EXPECT_NE(errors.find(f), std::string::npos) << c.text << "\n" << errors;
    }
}

// Missing settings are reported without being errors: the error text stays empty while the list
// still holds an entry for a key such as PlayProcessSettings.Cut.OutPathTime.
TEST(StartupAssetCheck, AnEmptySettingsObjectIsFlaggedKeyByKey) {
    const auto problems = CheckWith({{"settings/GameSettingsInstaller.json", "{}"}});
    EXPECT_EQ(Errors(problems), "");
    bool sawCut = false;
    for (const ContentProblem& p : problems) sawCut = sawCut || p.KeyPath == "PlayProcessSettings.Cut.OutPathTime";
    EXPECT_TRUE(sawCut);
}
} // namespace
} // namespace atelier
