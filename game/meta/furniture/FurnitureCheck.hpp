#pragma once
// The content checker's part for "FurnitureConfig": everything its reader refuses (malformed JSON,
// a missing list, levels not keyed 1..N without gaps, an entry without a template name, a slot
// outside 0..3, a price that is not an integer), and, given the names of the game's templates,
// every m_ResName a registered template. Warnings: unknown keys, a group without levels (its card
// shows MAX from the start).
#include "game/content/ContentProblem.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace atelier {
class AssetDatabase;

// Reads "FurnitureConfig" from the database and appends the problems found. A folder without it
// is only faulted when `hasTemplate` is given (the whole game's check): a folder of other
// configuration is not checked for it.
void CheckFurnitureContent(const AssetDatabase& assets, const std::function<bool(std::string_view)>* hasTemplate,
                           std::vector<ContentProblem>& problems);
// The same on a text in hand; without `hasTemplate` the template names are not looked up.
std::vector<ContentProblem> CheckFurnitureText(std::string_view text, const std::function<bool(std::string_view)>* hasTemplate);
} // namespace atelier
