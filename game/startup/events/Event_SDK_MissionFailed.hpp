#pragma once
// A mission failed (forwarded to mission analytics; the game itself never sends it).
#include "game/startup/events/EventJson.hpp"

#include <string>

namespace atelier {
struct Event_SDK_MissionFailed {
    std::string _MissionName;
    std::string _FailedReason;
};

inline void to_json(nlohmann::json& j, const Event_SDK_MissionFailed& e) {
    j = nlohmann::json::object();
    j["_MissionName"] = e._MissionName;
    j["_FailedReason"] = e._FailedReason;
}
} // namespace atelier
