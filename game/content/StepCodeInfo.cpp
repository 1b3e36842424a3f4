/*
 * Holds the step codes in one constant table and answers lookups from it, either by code text or
 * as the whole list. The room of a numeric code is worked out separately by ranges, so a change to
 * a row's room has to be made in both places.
 */
#include "game/content/StepCodeInfo.hpp"

#include <array>

namespace atelier {
namespace {
// PlayProcessStates values: Cut 0, NewCut 1, Paint 2, Brush 3, Makeup 5, MakeNecklace 10, Puzzle 13,
// Erase 14, DyeNails 15, Sticky 16, Shave 17, Iron 18, Catwalk 20.
constexpr std::array<StepCodeInfo, 13> Table{{
    {"1", StepKind::Cut, "cutting along the timeline", 0, StepFieldUse::None, "裁剪", 1},
    {"2", StepKind::Paint, "spray-painting", 2, StepFieldUse::TargetsAndNeeds, "喷漆", 1},
    {"3", StepKind::Brush, "brushing", 3, StepFieldUse::TargetsAndNeeds, "刷", 1},
    {"4", StepKind::Makeup, "makeup", 5, StepFieldUse::TargetsAndNeeds, "化妆", 1},
    {"5", StepKind::Erase, "erasing", 14, StepFieldUse::None, "粉碎", 1},
    {"6", StepKind::MakeNecklace, "necklace making", 10, StepFieldUse::TargetsAndNeeds, "拼项链", 2},
    {"7", StepKind::Puzzle, "puzzle", 13, StepFieldUse::TargetsAndNeeds, "拼物品", 3},
    {"8", StepKind::DyeNails, "nail dyeing", 15, StepFieldUse::TargetsAndNeeds, "染指甲", 4},
    {"9", StepKind::Sticky, "gluing fur", 16, StepFieldUse::TargetsAtPreBuild, "粘毛", 5},
    {"10", StepKind::Shave, "shaving fur", 17, StepFieldUse::TargetsAtPreBuild, "刮毛", 5},
    {"11", StepKind::Iron, "ironing", 18, StepFieldUse::None, "熨衣服", 1},
    {"13", StepKind::NewCut, "free cutting", 1, StepFieldUse::None, "新剪衣服", 1},
    {"14", StepKind::Catwalk, "catwalk", 20, StepFieldUse::Catwalk, "走秀", 1},
}};
} // namespace

// The table is static, so the span, and the pointers Find returns, stay valid for the whole run.
std::span<const StepCodeInfo> StepCodeInfo::All() { return Table; }

// The match is on exact text, so "01" does not find the row of "1".
const StepCodeInfo* StepCodeInfo::Find(std::string_view code) {
    for (const StepCodeInfo& info : Table)
        if (info.Code == code) return &info;
    return nullptr;
}

std::optional<int> StepCodeInfo::RoomOf(int code) {
    // This guard lets the tests below check upper bounds only: 9 falls past 8 and lands in room 5.
    if (code < 1 || code > 14) return std::nullopt;
    if (code <= 5) return 1;
    if (code == 6) return 2;
    if (code == 7) return 3;
    if (code == 8) return 4;
    if (code <= 10) return 5;
    return 1; // 11..14, "12" included although it is no step
}
} // namespace atelier
