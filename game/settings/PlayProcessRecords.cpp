/*
 * Keeps one table row per step record, so that reading and binding work from the same list.
 * PlayProcessRecords exposes the rows in order and FindPlayProcessRecord looks one up by key.
 */
#include "game/settings/PlayProcessRecords.hpp"

#include "engine/di/Container.hpp"
#include "game/settings/PlayProcessSettings.hpp"
#include "game/settings/SettingsReader.hpp"

#include <array>

namespace atelier {
namespace {
// The member is a template argument, so neither lambda captures anything and both convert to plain
// function pointers, which lets the table be constexpr.
template <auto Member> constexpr PlayProcessRecord Record(std::string_view key) {
    return {key, [](SettingsReader& r, PlayProcessSettings& s) { ReadSettingsRecord(r, s.*Member); },
            [](Container& c, PlayProcessSettings& s) { c.BindInstance(s.*Member); }};
}

using P = PlayProcessSettings;
constexpr std::array Records{
    Record<&P::Cut>("Cut"),
    Record<&P::Paint>("Paint"),
    Record<&P::Brush>("Brush"),
    Record<&P::Pendant>("Pendant"),
    Record<&P::Makeup>("Makeup"),
    Record<&P::Show>("Show"),
    Record<&P::Erase>("Erase"),
    Record<&P::MakeNecklace>("MakeNecklace"),
    Record<&P::Puzzle>("Puzzle"),
    Record<&P::DyeNails>("DyeNails"),
    Record<&P::Sticky>("Sticky"),
    Record<&P::Shave>("Shave"),
    Record<&P::Iron>("Iron"),
    Record<&P::NewCut>("NewCut"),
    Record<&P::Catwalk>("Catwalk"),
};
} // namespace

std::span<const PlayProcessRecord> PlayProcessRecords() { return Records; }

// A linear search for the exact, case-sensitive key. The result points into the static table, so
// callers may keep it and must not free it.
const PlayProcessRecord* FindPlayProcessRecord(std::string_view key) {
    for (const PlayProcessRecord& record : Records)
        if (record.Key == key) return &record;
    return nullptr;
}
} // namespace atelier
