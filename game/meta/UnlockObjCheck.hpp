#pragma once
// The content checker's part for the three unlockables lists: everything their reader refuses
// (malformed JSON, positions not 1..N without gaps, an entry without an id or a placement), and
// what the panels rely on: ids of a known category ("4" tools with kind 1..9 and a variant, "5" to
// "8" with an item number), whose picture and shadow sprites exist in "SpriteAtlas_UI" (for the
// salesman's list also every decoy picture, items 1..9). Warnings: an id that appears twice (it
// would be owned twice), an empty list (the route is never offered), a zero scale on a tool shown in
// 3D (the model would be invisible).
#include "game/content/ContentProblem.hpp"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class AssetDatabase;

struct UnlockObjTexts {
    std::string_view ProgressBar;
    std::string_view ModelsTake;
    std::string_view OneOf3;
};

// Reads the three lists and the atlas index from the database and appends the problems found. A
// folder that holds none of the three lists (a folder of other configuration only) is not checked
// for them; one that holds some reports the missing ones.
void CheckUnlockObjContent(const AssetDatabase& assets, std::vector<ContentProblem>& problems);
// The same on texts in hand, against the names of the sprites in the atlas.
std::vector<ContentProblem> CheckUnlockObjTexts(const UnlockObjTexts& texts, const std::set<std::string>& spriteNames);
} // namespace atelier
