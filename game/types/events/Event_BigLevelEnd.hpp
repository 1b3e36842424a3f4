#pragma once
// A day is over: open the day-reward panel for this day, then the furniture panel.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_BigLevelEnd {
    int m_BigLevel = 0;
};

void to_json(nlohmann::json& j, const Event_BigLevelEnd& e);
} // namespace atelier
