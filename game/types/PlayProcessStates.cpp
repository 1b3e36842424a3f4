/*
 * Names each play state and writes that name into JSON. Both paths share one switch: to_json takes
 * its text from ToString, so the names in the trace and those used in code cannot drift apart.
 */
#include "game/types/PlayProcessStates.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
// There is no default case, so a compiler that warns about unhandled enumerators will point here
// when a state is added. The returned view refers to a string literal and stays valid for the
// whole run.
std::string_view ToString(PlayProcessStates value) {
    switch (value) {
    case PlayProcessStates::Cut: return "Cut";
    case PlayProcessStates::NewCut: return "NewCut";
    case PlayProcessStates::Paint: return "Paint";
    case PlayProcessStates::Brush: return "Brush";
    case PlayProcessStates::Pendant: return "Pendant";
    case PlayProcessStates::Makeup: return "Makeup";
    case PlayProcessStates::Show: return "Show";
    case PlayProcessStates::Start: return "Start";
    case PlayProcessStates::End: return "End";
    case PlayProcessStates::Changing: return "Changing";
    case PlayProcessStates::MakeNecklace: return "MakeNecklace";
    case PlayProcessStates::Decal: return "Decal";
    case PlayProcessStates::PaintWithMask: return "PaintWithMask";
    case PlayProcessStates::Puzzle: return "Puzzle";
    case PlayProcessStates::Erase: return "Erase";
    case PlayProcessStates::DyeNails: return "DyeNails";
    case PlayProcessStates::Sticky: return "Sticky";
    case PlayProcessStates::Shave: return "Shave";
    case PlayProcessStates::Iron: return "Iron";
    case PlayProcessStates::Band: return "Band";
    case PlayProcessStates::Catwalk: return "Catwalk";
    }
    // Reached when a cast has produced a number outside the list, such as 21; the message then
    // carries that number.
    throw std::logic_error(fmt::format("PlayProcessStates: value {} not implemented", static_cast<int>(value)));
}

// Without this overload nlohmann would write the enumeration as its number.
void to_json(nlohmann::json& j, PlayProcessStates value) { j = ToString(value); }
} // namespace atelier
