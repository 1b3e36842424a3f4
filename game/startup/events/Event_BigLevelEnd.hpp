#pragma once
// A day is over: open the day-reward panel for this day, then the furniture panel.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_BigLevelEnd {
    int m_BigLevel = 0;
};

inline void to_json(nlohmann::json& j, const Event_BigLevelEnd& e) {
    j = nlohmann::json::object();
    j["m_BigLevel"] = e.m_BigLevel;
}
} // namespace atelier
