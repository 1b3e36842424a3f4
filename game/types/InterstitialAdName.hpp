#pragma once
// Places that ask for an interstitial advertisement. The requests are dropped, but the places stay
// named so that analytics and the trace can tell them apart.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class InterstitialAdName {
    InterstitialAd_LevelEnd_ = 0,
    InterstitialAd_EnterVipLevel_NO = 1,
    InterstitialAd_GetDoubleCoin_NO = 2,
    InterstitialAd_GetDayCompleteCoin_NO = 3,
    InterstitialAd_UnlockNewObject_NO = 4,
    InterstitialAd_UnlockWith1Of3_NO = 5,
    InterstitialAd_UnlockWithModelsTake_NO = 6,
};

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(InterstitialAdName value);
// The trace shows enumerations by name.
void to_json(nlohmann::json& j, InterstitialAdName value);
} // namespace atelier
