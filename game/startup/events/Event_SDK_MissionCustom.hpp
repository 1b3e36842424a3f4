#pragma once
// Send a custom analytics event. The game sends only strings as values, but a value is any JSON
// value so that the forwarders hand the map on unchanged.
#include "game/startup/events/EventJson.hpp"

#include <map>
#include <string>

namespace atelier {
struct Event_SDK_MissionCustom {
    std::string _Name;
    std::map<std::string, nlohmann::json> _Parameters;
};

inline void to_json(nlohmann::json& j, const Event_SDK_MissionCustom& e) {
    j = nlohmann::json::object();
    j["_Name"] = e._Name;
    j["_Parameters"] = e._Parameters;
}
} // namespace atelier
