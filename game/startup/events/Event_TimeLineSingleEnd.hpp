#pragma once
// One cut segment of the timeline has ended.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_TimeLineSingleEnd {};

inline void to_json(nlohmann::json& j, const Event_TimeLineSingleEnd&) { j = nlohmann::json::object(); }
} // namespace atelier
