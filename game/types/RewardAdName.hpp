#pragma once
// Places that offer a rewarded advertisement. The name of each value is what analytics receives as
// the place, trailing underscore included.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class RewardAdName {
    RewardAd_EnterVipLevel_ = 0,
    RewardAd_GetDoubleCoin_ = 1,
    RewardAd_GetDayCompleteCoin_ = 2,
    RewardAd_UnlockNewObject_ = 3,
    RewardAd_UpgradeFurniture_ = 4,
    RewardAd_UnlockWith1Of3_ = 5,
    RewardAd_UnlockWithModelsTake_ = 6,
};

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(RewardAdName value);
// The trace shows enumerations by name.
void to_json(nlohmann::json& j, RewardAdName value);
} // namespace atelier
