#pragma once
// Show that rewarded advertisement and report its outcome to the callback.
#include "game/services/AdState.hpp"
#include "game/services/AdsEventInfo.hpp"
#include "game/services/RewardAdName.hpp"
#include "game/startup/events/EventJson.hpp"

#include <functional>

namespace atelier {
struct Event_SDK_OpenRewardAd {
    RewardAdName m_Name = RewardAdName::RewardAd_EnterVipLevel_;
    AdsEventInfo m_Info;
    std::function<void(AdState)> m_Callback;
};

inline void to_json(nlohmann::json& j, const Event_SDK_OpenRewardAd& e) {
    j = nlohmann::json::object();
    j["m_Name"] = e.m_Name;
    j["m_Info"] = e.m_Info;
    j["m_Callback"] = static_cast<bool>(e.m_Callback);
}
} // namespace atelier
