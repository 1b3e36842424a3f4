#pragma once
// The timeline reached the low end of the cutting offset: steering is strict again.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_TimelineCutOffsetMin {};

inline void to_json(nlohmann::json& j, const Event_TimelineCutOffsetMin&) { j = nlohmann::json::object(); }
} // namespace atelier
