/*
 * Dry-runs the loading of the settings asset and the UI sprite atlas, discards the results and
 * keeps only the problems. A load failure becomes an error on the whole asset, and a settings key
 * that was left out becomes a warning. Problems are appended to the caller's list, which is not
 * cleared.
 */
#include "game/startup/StartupAssetCheck.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetError.hpp"
#include "engine/assets/JsonDocument.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/settings/GameSettingsInstaller.hpp"

#include <fmt/format.h>
#include <string>

namespace atelier {
namespace {
constexpr std::string_view AtlasName = "SpriteAtlas_UI";

void Error(std::vector<ContentProblem>& problems, std::string_view asset, std::string text) {
    problems.push_back(ContentProblem{ProblemSeverity::Error, std::string(asset), "(root)", 0, 0, std::move(text)});
}
} // namespace

void CheckStartupAssets(const AssetDatabase& assets, std::vector<ContentProblem>& problems) {
    const std::string_view settings = GameSettingsInstaller::AssetName;
    try {
        const JsonDocument doc = JsonDocument::Parse(assets.ReadText(settings), std::string(settings));
        // Filled by LoadGameSettings; if that throws, the warnings below are skipped and only the
        // error is reported.
        std::vector<std::string> absent;
        (void)LoadGameSettings(doc, absent);
        // The game starts with defaults for these, but the designers' asset is meant to spell them out.
        for (const std::string& key : absent)
            problems.push_back(ContentProblem{ProblemSeverity::Warning, std::string(settings), key, 0, 0,
                                              "not given: the record's default is used"});
    } catch (const AssetError& e) {
        Error(problems, settings, e.what());
    }
    // A separate try block, so the atlas is checked even when the settings failed. Exceptions
    // other than AssetError pass through to the caller.
    try {
        (void)SpriteAtlas::Load(assets, AtlasName);
    } catch (const AssetError& e) {
        Error(problems, AtlasName, e.what());
    }
}
} // namespace atelier
