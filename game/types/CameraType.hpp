#pragma once
// The named camera set-ups. The value is the index of the virtual camera under the camera rig;
// Null asks for no change.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class CameraType {
    Null = -1,
    Idle_MainDefault = 0,
    Idle_MainChange = 1,
    Game_FocusWomanDefault = 2,
    Game_FocusWomanHold = 3,
    Game_MakeNecklaceDefault = 4,
    Game_PuzzleDefault = 5,
    Game_PuzzleSuccess = 6,
    Game_DyeNailsDefault = 7,
    Game_FurDefault = 8,
    Game_CatwalkDefault = 9,
    UI_Furniture = 10,
};

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(CameraType value);
// The trace shows enumerations by name.
void to_json(nlohmann::json& j, CameraType value);
} // namespace atelier
