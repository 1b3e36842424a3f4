#pragma once
// Watch until a rewarded advertisement is loaded, then call back once.
#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace atelier {
struct Event_SDK_JudgeRewardAdState {
    std::function<void()> m_callback;
};

void to_json(nlohmann::json& j, const Event_SDK_JudgeRewardAdState& e);
} // namespace atelier
