#pragma once
// A cutting-timeline marker asks to pause (0) or play (1).
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_TimelineSpeedChange {
    float speed = 0;
};

void to_json(nlohmann::json& j, const Event_TimelineSpeedChange& e);
} // namespace atelier
