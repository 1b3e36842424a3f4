#pragma once
// The timeline reached the high end of the cutting offset: any direction cuts.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_TimelineCutOffsetMax {};

inline void to_json(nlohmann::json& j, const Event_TimelineCutOffsetMax&) { j = nlohmann::json::object(); }
} // namespace atelier
