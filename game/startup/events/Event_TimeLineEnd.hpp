#pragma once
// The cutting timeline has ended.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_TimeLineEnd {};

inline void to_json(nlohmann::json& j, const Event_TimeLineEnd&) { j = nlohmann::json::object(); }
} // namespace atelier
