#pragma once
// Animation states of a character on the stage; Idle, Pose and Happy pick their variant from a float.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class ModelAnimatorStates {
    Idle = 0,
    Pose = 1,
    Walk = 2,
    Happy = 3,
};

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(ModelAnimatorStates value);
// The trace shows enumerations by name.
void to_json(nlohmann::json& j, ModelAnimatorStates value);
} // namespace atelier
