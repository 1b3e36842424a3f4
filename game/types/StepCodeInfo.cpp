/*
 * Keeps one constant table with a row per step code and answers lookups from it. Shared rule sets
 * are built first by small constexpr helpers and then placed in the rows, so steps with equal
 * demands use the same rules. Find searches the rows by text, and RoomOf goes through Find after
 * checking its numeric range. Nothing here changes at run time, so pointers and spans into the
 * table stay valid.
 */
#include "game/types/StepCodeInfo.hpp"

#include <array>
#include <string>

namespace atelier {
namespace {
using S = PlayProcessStates;

// Shared by codes "1" and "13".
constexpr StepRules Cutting{.NeedsUnworkedGarment = true};
constexpr StepRules OnPieces{.WorksPaintablePieces = true};
// The steps whose choice row is made from the needs.
constexpr StepRules Offers(std::string_view complaint, bool colours = false, bool onPieces = false) {
    // Designated initializers must follow the order in which StepRules declares its fields.
    // MinTargets stays 0, so these steps demand no targets.
    return StepRules{.NeedsMissing = complaint, .NeedsAreColours = colours, .WorksPaintablePieces = onPieces};
}
// Works on its own copy of the rules, so it can wrap the result of Offers inside a table row.
constexpr StepRules WithMaterials(StepRules rules, std::string_view prefix, std::string_view noun) {
    rules.NeedMaterial = prefix;
    rules.NeedNoun = noun;
    return rules;
}
// Shared by codes "9" and "10". With a minimum of 2, an entry with only the body part breaks the
// rule and earns the TargetsMissing complaint.
constexpr StepRules Fur{.MinTargets = 2,
                        .TargetsMissing = "a fur step needs two targets (field 1): the body part (1 to 7) and the hair kind",
                        .FirstTarget = StepTargetUse::BodyPart,
                        .Place = StepPlace::First,
                        .Misplaced = "a fur step must be the first step: its hair patch is put on the customer before she walks in"};
// Rows are filled by position, so they must follow the field order of StepCodeInfo. The size is
// part of the type: a surplus row does not compile, but a missing one would leave an empty row at
// the end, so change 13 together with the rows.
constexpr std::array<StepCodeInfo, 13> Table{{
    {"1", StepKind::Cut, "cutting along the timeline", S::Cut, StepFieldUse::None, "裁剪", 1, Cutting},
    {"2", StepKind::Paint, "spray-painting", S::Paint, StepFieldUse::TargetsAndNeeds, "喷漆", 1,
     WithMaterials(Offers("the step offers its colours from the needs (field 2), which are empty", true, true),
                   "Mat_Paint_", "colour")},
    {"3", StepKind::Brush, "brushing", S::Brush, StepFieldUse::TargetsAndNeeds, "刷", 1,
     WithMaterials(Offers("the step offers its patterns from the needs (field 2), which are empty", false, true),
                   "Mat_Brush_", "pattern")},
    {"4", StepKind::Makeup, "makeup", S::Makeup, StepFieldUse::TargetsAndNeeds, "化妆", 1,
     Offers("the step offers its accessories from the needs (field 2), which are empty")},
    {"5", StepKind::Erase, "erasing", S::Erase, StepFieldUse::None, "粉碎", 1, OnPieces},
    {"6", StepKind::MakeNecklace, "necklace making", S::MakeNecklace, StepFieldUse::TargetsAndNeeds, "拼项链", 2,
     StepRules{.NeedsMissing = "the needs (field 2) give the gem kind of each spawn point; there are none",
               .MinTargets = 1,
               .TargetsMissing = "the number of targets (field 1) is how many gems the necklace needs; there are none"}},
    {"7", StepKind::Puzzle, "puzzle", S::Puzzle, StepFieldUse::TargetsAndNeeds, "拼物品", 3,
     StepRules{.MinTargets = 1,
               .TargetsMissing = "the first target (field 1) picks the puzzle set; there is none",
               .FirstTarget = StepTargetUse::PuzzleSet}},
    {"8", StepKind::DyeNails, "nail dyeing", S::DyeNails, StepFieldUse::TargetsAndNeeds, "染指甲", 4,
     Offers("the step offers its nail polishes from the needs (field 2), which are empty")},
    {"9", StepKind::Sticky, "gluing fur", S::Sticky, StepFieldUse::TargetsAtPreBuild, "粘毛", 5, Fur},
    {"10", StepKind::Shave, "shaving fur", S::Shave, StepFieldUse::TargetsAtPreBuild, "刮毛", 5, Fur},
    {"11", StepKind::Iron, "ironing", S::Iron, StepFieldUse::None, "熨衣服", 1, OnPieces},
    {"13", StepKind::NewCut, "free cutting", S::NewCut, StepFieldUse::None, "新剪衣服", 1, Cutting},
    {"14", StepKind::Catwalk, "catwalk", S::Catwalk, StepFieldUse::Catwalk, "走秀", 1, StepRules{.Place = StepPlace::Last, .Misplaced = "the catwalk must be the last step of its level"}},
}};
} // namespace

std::span<const StepCodeInfo> StepCodeInfo::All() { return Table; }

// Compares the whole text, so "01" or "1 " finds nothing. The result points into the table and
// does not depend on the lifetime of the code passed in.
const StepCodeInfo* StepCodeInfo::Find(std::string_view code) {
    for (const StepCodeInfo& info : Table)
        if (info.Code == code) return &info;
    return nullptr;
}

std::optional<int> StepCodeInfo::RoomOf(int code) {
    // Rejects 0 and 15 before the lookup, so that a failed lookup further down can only mean 12.
    if (code < 1 || code > 14) return std::nullopt;
    // "12" is no step, but lies inside the room table: it keeps the shop.
    const StepCodeInfo* info = Find(std::to_string(code));
    // Code 9 finds its row and gives 5; code 12 finds none and gives 1.
    return info ? info->Room : 1;
}
} // namespace atelier
