#pragma once
// Switch the wax strip's animation.
#include "game/types/GlueAnimatorStates.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_Animator_GlueChange {
    GlueAnimatorStates m_State = GlueAnimatorStates::Idle;
};

void to_json(nlohmann::json& j, const Event_Animator_GlueChange& e);
} // namespace atelier
