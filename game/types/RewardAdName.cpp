/*
 * Maps each rewarded-ad place to the exact text of its enumerator, and stores that same text in
 * JSON, so renaming an enumerator means changing its literal too.
 */
#include "game/types/RewardAdName.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
std::string_view ToString(RewardAdName value) {
    switch (value) {
    case RewardAdName::RewardAd_EnterVipLevel_: return "RewardAd_EnterVipLevel_";
    case RewardAdName::RewardAd_GetDoubleCoin_: return "RewardAd_GetDoubleCoin_";
    case RewardAdName::RewardAd_GetDayCompleteCoin_: return "RewardAd_GetDayCompleteCoin_";
    case RewardAdName::RewardAd_UnlockNewObject_: return "RewardAd_UnlockNewObject_";
    case RewardAdName::RewardAd_UpgradeFurniture_: return "RewardAd_UpgradeFurniture_";
    case RewardAdName::RewardAd_UnlockWith1Of3_: return "RewardAd_UnlockWith1Of3_";
    case RewardAdName::RewardAd_UnlockWithModelsTake_: return "RewardAd_UnlockWithModelsTake_";
    }
    // No case matched, for instance after casting 7 to the type. Through to_json the exception
    // leaves before j is assigned, so j keeps its old value.
    throw std::logic_error(fmt::format("RewardAdName: value {} not implemented", static_cast<int>(value)));
}

void to_json(nlohmann::json& j, RewardAdName value) { j = ToString(value); }
} // namespace atelier
