#pragma once
// How a rewarded advertisement ended for the one who asked for it. Only PlayComplete grants the reward.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class AdState {
    LoadFailed = 0,
    CloseEarly = 1,
    PlayComplete = 2,
};

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(AdState value);
// The trace shows enumerations by name.
void to_json(nlohmann::json& j, AdState value);
} // namespace atelier
