#pragma once
// A cutting-timeline marker asks to pause (0) or play (1).
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_TimelineSpeedChange {
    float speed = 0;
};

inline void to_json(nlohmann::json& j, const Event_TimelineSpeedChange& e) {
    j = nlohmann::json::object();
    j["speed"] = FloatJson(e.speed);
}
} // namespace atelier
