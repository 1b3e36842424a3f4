#pragma once
// The ranges of the designers' settings that their types alone do not give: times, intervals,
// speeds, distances, forces and scales are never negative, follow factors lie in 0..1, and every
// number is finite. Checked by key name over the whole asset, so a new record's fields are covered as
// soon as they are named like the others.
#include "engine/assets/JsonDocument.hpp"

namespace atelier {
// Throws AssetError naming the asset, the key path and the line of the first value out of range.
void CheckSettingRanges(const JsonDocument& asset);
} // namespace atelier
