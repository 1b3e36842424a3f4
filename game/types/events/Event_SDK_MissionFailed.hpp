#pragma once
// A mission failed (forwarded to mission analytics; the game itself never sends it).
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace atelier {
struct Event_SDK_MissionFailed {
    std::string _MissionName;
    std::string _FailedReason;
};

void to_json(nlohmann::json& j, const Event_SDK_MissionFailed& e);
} // namespace atelier
