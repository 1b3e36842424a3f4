#pragma once
// Send a custom analytics event. The game sends only strings as values, but a value is any JSON
// value so that the forwarders hand the map on unchanged.
#include <nlohmann/json.hpp> // the fields are JSON values themselves

#include <map>
#include <string>

namespace atelier {
struct Event_SDK_MissionCustom {
    std::string _Name;
    std::map<std::string, nlohmann::json> _Parameters;
};

void to_json(nlohmann::json& j, const Event_SDK_MissionCustom& e);
} // namespace atelier
