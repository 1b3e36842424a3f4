#pragma once
// The player declined the VIP customer; she leaves the stage.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_RemoveVip {};

inline void to_json(nlohmann::json& j, const Event_RemoveVip&) { j = nlohmann::json::object(); }
} // namespace atelier
