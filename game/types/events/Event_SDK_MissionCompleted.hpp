#pragma once
// A mission is completed (forwarded to mission analytics; the game itself never sends it).
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace atelier {
struct Event_SDK_MissionCompleted {
    std::string _MissionName;
};

void to_json(nlohmann::json& j, const Event_SDK_MissionCompleted& e);
} // namespace atelier
