#pragma once
// Open the one-of-three lottery panel.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_1Of3 {};

inline void to_json(nlohmann::json& j, const Event_1Of3&) { j = nlohmann::json::object(); }
} // namespace atelier
