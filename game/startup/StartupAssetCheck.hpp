#pragma once
// The content check of the assets the game reads before its first frame: the designers' settings
// ("GameSettingsInstaller": every record and field, types and ranges) and the UI sprite atlas (page
// names, rectangles inside their pages). Each problem names the asset, the key path and the line,
// exactly as the game would refuse the asset at start.
#include "game/content/ContentProblem.hpp"

#include <vector>

namespace atelier {
class AssetDatabase;

void CheckStartupAssets(const AssetDatabase& assets, std::vector<ContentProblem>& problems);
} // namespace atelier
