/*
 * Maps each camera set-up to a fixed name, which to_json writes in place of the number.
 */
#include "game/types/CameraType.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
std::string_view ToString(CameraType value) {
    switch (value) {
    case CameraType::Null: return "Null";
    case CameraType::Idle_MainDefault: return "Idle_MainDefault";
    case CameraType::Idle_MainChange: return "Idle_MainChange";
    case CameraType::Game_FocusWomanDefault: return "Game_FocusWomanDefault";
    case CameraType::Game_FocusWomanHold: return "Game_FocusWomanHold";
    case CameraType::Game_MakeNecklaceDefault: return "Game_MakeNecklaceDefault";
    case CameraType::Game_PuzzleDefault: return "Game_PuzzleDefault";
    case CameraType::Game_PuzzleSuccess: return "Game_PuzzleSuccess";
    case CameraType::Game_DyeNailsDefault: return "Game_DyeNailsDefault";
    case CameraType::Game_FurDefault: return "Game_FurDefault";
    case CameraType::Game_CatwalkDefault: return "Game_CatwalkDefault";
    case CameraType::UI_Furniture: return "UI_Furniture";
    }
    // The switch has no default, so compilers can warn when a new enumerator lacks a case. Null is
    // a listed value and returns "Null" although it is -1; 11 is past UI_Furniture and ends here.
    throw std::logic_error(fmt::format("CameraType: value {} not implemented", static_cast<int>(value)));
}

// ToString runs before the assignment, so if it throws, j keeps its old content.
void to_json(nlohmann::json& j, CameraType value) { j = ToString(value); }
} // namespace atelier
