#pragma once
// A mission begins (forwarded to mission analytics; the game itself never sends it).
#include "game/startup/events/EventJson.hpp"

#include <string>

namespace atelier {
struct Event_SDK_MissionBegin {
    std::string _MissionName;
};

inline void to_json(nlohmann::json& j, const Event_SDK_MissionBegin& e) {
    j = nlohmann::json::object();
    j["_MissionName"] = e._MissionName;
}
} // namespace atelier
