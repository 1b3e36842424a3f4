/*
 * Turns advertising events from the bus into calls on IAds or into polling sequences. A reward
 * request is refused on the spot or handed on, while the watches share one bag, so a stop event or
 * the end of one watch clears them all.
 */
#include "game/services/Module_Ads.hpp"

#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"

namespace atelier {
void Module_Ads::Initialize() {
    m_subscriptions += m_bus.Subscribe<Event_SDK_OpenRewardAd>(
        [this](const Event_SDK_OpenRewardAd& e) { M_openRewardAd(e.m_Name, e.m_Info, e.m_Callback); });
    m_subscriptions += m_bus.Subscribe<Event_SDK_OpenInterstitialAd>([this](const Event_SDK_OpenInterstitialAd& e) {
        // No interstitial is shown and its callback is never called; the requesters ignore it.
        m_trace.Write("ad", {{"op", "interstitial-dropped"}, {"name", ToString(e.m_Name)}, {"outcome", nullptr}});
    });
    m_subscriptions += m_bus.Subscribe<Event_SDK_JudgeRewardAdState>([this](const Event_SDK_JudgeRewardAdState& e) {
        m_watches += m_scheduler.Start(JudgeRewardAdStateIE(e.m_callback));
    });
    m_subscriptions += m_bus.Subscribe<Event_SDK_StopJudgeRewardAdState>(
        [this](const Event_SDK_StopJudgeRewardAdState&) { m_watches.Clear(); });
}

void Module_Ads::Dispose() {
    m_subscriptions.Clear();
    m_watches.Clear();
}

// A refusal happens before M_PlayRewardAd is called, so it leaves no pending request and publishes
// no RewardAdStart event.
void Module_Ads::M_openRewardAd(RewardAdName name, const AdsEventInfo& info, const IAds::Callback& callback) {
    if (!m_ads.M_RewardAdReady()) {
        m_trace.Write("ad", {{"op", "outcome"}, {"name", ToString(name)}, {"outcome", ToString(AdState::LoadFailed)}});
        if (callback) callback(AdState::LoadFailed);
        return;
    }
    m_ads.M_PlayRewardAd(name, info, callback);
}

// Checks before it waits, so an advertisement already loaded needs no interval. If one turns up
// between the checks at 1 s and 2 s, the callback comes at 2 s and the watch ends at 3 s.
Sequence Module_Ads::JudgeRewardAdStateIE(std::function<void()> callback) {
    while (!m_ads.M_RewardAdReady()) co_await m_scheduler.Wait(kWatchInterval);
    if (callback) callback();
    co_await m_scheduler.Wait(kWatchLinger);
    // The first watch to finish ends every other one too.
    m_watches.Clear();
}
} // namespace atelier
