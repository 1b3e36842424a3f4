#pragma once
// Watch until a rewarded advertisement is loaded, then call back once.
#include "game/startup/events/EventJson.hpp"

#include <functional>

namespace atelier {
struct Event_SDK_JudgeRewardAdState {
    std::function<void()> m_callback;
};

inline void to_json(nlohmann::json& j, const Event_SDK_JudgeRewardAdState& e) {
    j = nlohmann::json::object();
    j["m_callback"] = static_cast<bool>(e.m_callback);
}
} // namespace atelier
