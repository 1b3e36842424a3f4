#pragma once
// Skip the declined VIP level in the saved progress.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_RemoveVipDataChange {};

inline void to_json(nlohmann::json& j, const Event_RemoveVipDataChange&) { j = nlohmann::json::object(); }
} // namespace atelier
