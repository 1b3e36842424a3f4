#pragma once
// Build the level's objects that must exist before the customer walks in.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_Res_CreatePreModelEnter {};

inline void to_json(nlohmann::json& j, const Event_Res_CreatePreModelEnter&) { j = nlohmann::json::object(); }
} // namespace atelier
