#pragma once
// Checks the shipped configuration ("GameConfig", "PoseConfig") against every rule the game relies
// on, reporting all problems at once instead of stopping at the first like the readers do.
//
// Errors: malformed JSON or values of the wrong type; keys that are not integers; "Levels" and
// "VipLevels" not keyed exactly 1..N (and at least one of each); character strings that are not
// "skin_hair_eyes"; colours that are not six hex digits; step lists that break the grammar or use a
// code outside the step table; a CharacterIndex, paint colour, puzzle title, catwalk rival or pose
// that is not in its map; poses with m_Min above m_Max; garments that the model builder cannot
// assemble (0, above 8000, negative in 4001..5000); steps without the targets or needs they read; a
// step that needs its own room (necklace, puzzle, nail dyeing, fur) in a level that does not begin
// with it; a fur step that is not the first (its hair patch is made before the customer walks in);
// a cutting step on a garment that arrives finished; a catwalk that is not the last step.
//
// Warnings: unknown keys (a misspelt "StepStr" silently plays the default list); a level entry
// without "StepStr"; an empty puzzle title; a painting, brushing, erasing or ironing step on a
// garment of a separate-garment band (1..3000, 4001..5000), whose model has no paintable pieces.
//
// "FurnitureConfig" is checked too (FurnitureCheck): levels 1..N without gaps, slots 0..3 and, for the
// whole game's check, every template name registered.
//
// Given the names of the game's assets, also: every template and material that the customers, the
// finished garments of cutting steps and the catwalk rivals of the configured levels will load
// exists (an error otherwise: the model builder has no fallback).
#include "game/content/ContentProblem.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace atelier {
class AssetCache;
class AssetDatabase;

// Which template and material names resolve.
struct AssetNames {
    std::function<bool(std::string_view)> HasTemplate;
    std::function<bool(std::string_view)> HasMaterial;
    // When set, the rooms, timelines, atlas and sounds of the levels are checked too against this
    // cache (ResourceNameCheck); the whole game's checker sets it, partial checks leave it out.
    const AssetCache* Cache = nullptr;
    // The cache's built assets, or files of its database where the kind can be read from one. The
    // cache must outlive the result.
    static AssetNames Of(const AssetCache& cache);
};

// Reads both assets from the database; a missing asset is an error problem, not an exception.
// Without names the asset references are not checked.
std::vector<ContentProblem> CheckContent(const AssetDatabase& assets, const AssetNames* names = nullptr);
// The same on texts already in hand.
std::vector<ContentProblem> CheckContentTexts(std::string_view gameConfigText, std::string_view poseConfigText,
                                              const AssetNames* names = nullptr);

bool HasErrors(const std::vector<ContentProblem>& problems);
} // namespace atelier
