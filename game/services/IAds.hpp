#pragma once
// What the game asks of the advertising adapter: rewarded advertisements, their analytics events
// and the consent dialog. Implemented by SDK_AdMediation.
#include "game/types/AdState.hpp"
#include "game/types/AdsEventInfo.hpp"
#include "game/types/RewardAdName.hpp"

#include <functional>

namespace atelier {
class IAds {
public:
    using Callback = std::function<void(AdState)>;

    virtual ~IAds() = default;

    // A rewarded advertisement is loaded and can be shown.
    virtual bool M_RewardAdReady() const = 0;
    // Shows one for this request; the outcome reaches the callback later.
    virtual void M_PlayRewardAd(RewardAdName name, const AdsEventInfo& info, Callback callback) = 0;
    // Report the outcome to the requester: PlayComplete, respectively CloseEarly.
    virtual void M_PlayRewardAdSuccess(RewardAdName name, const AdsEventInfo& info, const Callback& callback) = 0;
    virtual void M_PlayRewardAdFailed(RewardAdName name, const AdsEventInfo& info, const Callback& callback) = 0;
    // The analytics events "RewardAdStart" and "RewardAdSuccess".
    virtual void M_PublishOpenRewardAdStartEvent(RewardAdName name, const AdsEventInfo& info) = 0;
    virtual void M_PublishOpenRewardAdSuccessEvent(RewardAdName name, const AdsEventInfo& info) = 0;

    // Whether the consent dialog applies to this user; show it.
    virtual bool M_ShowGDPRButton() const = 0;
    virtual void M_OpenGDPR() = 0;
};
} // namespace atelier
