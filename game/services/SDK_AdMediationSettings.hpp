#pragma once
// The account settings of the advertising adapter.
#include <string>

namespace atelier {
struct SDK_AdMediationSettings {
    // The rewarded ad unit, 16 hexadecimal characters.
    std::string RewardedAdUnitId = "3f9a1c07b2e4d658";
    // Failed loads retry after 2, 4, 8 ... seconds; the delay stops growing here.
    float MaxRetrySeconds = 64;
};
} // namespace atelier
