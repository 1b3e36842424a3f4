/*
 * Maps each place that asks for an interstitial to its name, which is also its JSON form.
 */
#include "game/types/InterstitialAdName.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
// The strings are typed out and not derived from the enumerators, so renaming an enumerator does
// not change the text. The endings, "_" and "_NO", are part of the names and must stay if the
// output is to match earlier traces.
std::string_view ToString(InterstitialAdName value) {
    switch (value) {
    case InterstitialAdName::InterstitialAd_LevelEnd_: return "InterstitialAd_LevelEnd_";
    case InterstitialAdName::InterstitialAd_EnterVipLevel_NO: return "InterstitialAd_EnterVipLevel_NO";
    case InterstitialAdName::InterstitialAd_GetDoubleCoin_NO: return "InterstitialAd_GetDoubleCoin_NO";
    case InterstitialAdName::InterstitialAd_GetDayCompleteCoin_NO: return "InterstitialAd_GetDayCompleteCoin_NO";
    case InterstitialAdName::InterstitialAd_UnlockNewObject_NO: return "InterstitialAd_UnlockNewObject_NO";
    case InterstitialAdName::InterstitialAd_UnlockWith1Of3_NO: return "InterstitialAd_UnlockWith1Of3_NO";
    case InterstitialAdName::InterstitialAd_UnlockWithModelsTake_NO: return "InterstitialAd_UnlockWithModelsTake_NO";
    }
    throw std::logic_error(fmt::format("InterstitialAdName: value {} not implemented", static_cast<int>(value)));
}

void to_json(nlohmann::json& j, InterstitialAdName value) { j = ToString(value); }
} // namespace atelier
