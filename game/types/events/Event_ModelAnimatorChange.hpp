#pragma once
// Switch every character's animation state. For Idle, Pose and Happy the float is first written
// to that state's blend parameter and picks the variant.
#include "game/types/ModelAnimatorStates.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_ModelAnimatorChange {
    atelier::ModelAnimatorStates ModelAnimatorStates = atelier::ModelAnimatorStates::Idle;
    float FloatValue = 0;
};

void to_json(nlohmann::json& j, const Event_ModelAnimatorChange& e);
} // namespace atelier
