#pragma once
// A request for an interstitial advertisement at a place of the game. It is dropped: nothing is
// shown and the callback is never called.
#include "game/types/AdState.hpp"
#include "game/types/AdsEventInfo.hpp"
#include "game/types/InterstitialAdName.hpp"
#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace atelier {
struct Event_SDK_OpenInterstitialAd {
    InterstitialAdName m_Name = InterstitialAdName::InterstitialAd_LevelEnd_;
    AdsEventInfo m_Info;
    std::function<void(AdState)> m_Callback;
};

void to_json(nlohmann::json& j, const Event_SDK_OpenInterstitialAd& e);
} // namespace atelier
