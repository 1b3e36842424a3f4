#pragma once
// States of the wax strip's animation in the gluing step: lying on the skin, set and ready to peel,
// being peeled (blended by the drag).
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class GlueAnimatorStates {
    Idle = 0,
    Tip = 1,
    Play = 2,
};

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(GlueAnimatorStates value);
// The trace shows enumerations by name.
void to_json(nlohmann::json& j, GlueAnimatorStates value);
} // namespace atelier
