/*
 * Pairs the requested strip animation, Idle unless set, with a to_json that puts it in the trace
 * under m_State.
 */
#pragma once
// Switch the wax strip's animation.
#include "game/play/cloth/GlueAnimatorStates.hpp"
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_Animator_GlueChange {
    GlueAnimatorStates m_State = GlueAnimatorStates::Idle;
};

inline void to_json(nlohmann::json& j, const Event_Animator_GlueChange& e) {
    j = nlohmann::json::object();
    j["m_State"] = e.m_State;
}
} // namespace atelier
