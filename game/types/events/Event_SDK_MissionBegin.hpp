#pragma once
// A mission begins (forwarded to mission analytics; the game itself never sends it).
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace atelier {
struct Event_SDK_MissionBegin {
    std::string _MissionName;
};

void to_json(nlohmann::json& j, const Event_SDK_MissionBegin& e);
} // namespace atelier
