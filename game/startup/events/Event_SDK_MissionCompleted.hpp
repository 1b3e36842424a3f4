#pragma once
// A mission is completed (forwarded to mission analytics; the game itself never sends it).
#include "game/startup/events/EventJson.hpp"

#include <string>

namespace atelier {
struct Event_SDK_MissionCompleted {
    std::string _MissionName;
};

inline void to_json(nlohmann::json& j, const Event_SDK_MissionCompleted& e) {
    j = nlohmann::json::object();
    j["_MissionName"] = e._MissionName;
}
} // namespace atelier
