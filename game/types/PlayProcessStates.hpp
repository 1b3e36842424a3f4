#pragma once
// Every state the play process can be in: the crafting steps and the four frame states that hold the
// machine between steps. The values are fixed; the step builder and the trace rely on them.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class PlayProcessStates {
    Cut = 0,
    NewCut = 1,
    Paint = 2,
    Brush = 3,
    Pendant = 4,
    Makeup = 5,
    Show = 6,
    Start = 7,
    End = 8,
    Changing = 9,
    MakeNecklace = 10,
    Decal = 11,
    PaintWithMask = 12,
    Puzzle = 13,
    Erase = 14,
    DyeNails = 15,
    Sticky = 16,
    Shave = 17,
    Iron = 18,
    Band = 19,
    Catwalk = 20,
};

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(PlayProcessStates value);
// The trace shows enumerations by name.
void to_json(nlohmann::json& j, PlayProcessStates value);
} // namespace atelier
