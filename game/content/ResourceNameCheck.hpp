#pragma once
// Checks that the assets the configured levels will load by name exist, for the name families of
// the parts of a level that are built: the room of every level (by its first step), the runway, the
// UI atlas, the tools' entrance sound, and what each built step says it loads for its entry (the
// cutting step: its garment's two timelines and the loose scissors). A missing name is an error (the loader has no fallback), reported once with the
// levels that need it. Names of the step kinds whose builders are not written yet are not checked.
// Also the 3D template of every tool in the unlockables lists (the unlock and store panels show it).
#include "game/content/ContentProblem.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class AssetCache;
class StepRegistry;
struct GameConfig;

// The names one step of a level loads by name, by family (a step's WantedNames hook fills it).
struct StepAssetNames {
    std::vector<std::string> Templates;
    std::vector<std::string> Timelines;
    std::vector<std::string> SpriteAtlases;
    std::vector<std::string> Sounds;
    std::vector<std::string> Materials;
};

struct ResourceNames {
    std::function<bool(std::string_view)> HasTemplate;
    std::function<bool(std::string_view)> HasTimeline;
    std::function<bool(std::string_view)> HasSpriteAtlas;
    std::function<bool(std::string_view)> HasSound;
    std::function<bool(std::string_view)> HasMaterial; // empty: materials are not looked up
    // Built assets of the cache, or files of its database. The cache must outlive the result.
    static ResourceNames Of(const AssetCache& cache);
};

// The steps' own names come from their descriptors' WantedNames (StepRegistry::Filled() for every built step).
std::vector<ContentProblem> CheckResourceNames(const GameConfig& config, const ResourceNames& names, const StepRegistry& steps);
// The tools ("4_<kind>_<variant>") of one unlockables list whose 3D template is missing, reported
// at the entry's id. A text that does not parse adds nothing: the unlockables check reports it.
std::vector<ContentProblem> CheckToolTemplates(std::string_view listAssetName, std::string_view listText,
                                               const ResourceNames& names);
// The same on the configuration's text, with the names of the cache (and the unlockables lists
// found in its database). A text that does not parse adds
// nothing: the configuration check reports it.
void AppendResourceNameProblems(std::string_view gameConfigText, const AssetCache& cache, const StepRegistry& steps,
                                std::vector<ContentProblem>& problems);
} // namespace atelier
