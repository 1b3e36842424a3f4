#pragma once
// Show that rewarded advertisement and report its outcome to the callback.
#include "game/types/AdState.hpp"
#include "game/types/AdsEventInfo.hpp"
#include "game/types/RewardAdName.hpp"
#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace atelier {
struct Event_SDK_OpenRewardAd {
    RewardAdName m_Name = RewardAdName::RewardAd_EnterVipLevel_;
    AdsEventInfo m_Info;
    std::function<void(AdState)> m_Callback;
};

void to_json(nlohmann::json& j, const Event_SDK_OpenRewardAd& e);
} // namespace atelier
