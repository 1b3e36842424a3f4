#pragma once
// The advertising rules the panels and buttons talk to through events: rewarded requests (refused
// with LoadFailed at once when nothing is loaded), watches that call back once an advertisement can
// be offered, and interstitial requests, which are dropped. The settings panel reaches the consent
// dialog through it.
#include "engine/automation/Trace.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/services/IAds.hpp"

#include <functional>

namespace atelier {
class Module_Ads final : public IInitializable, public IDisposable {
public:
    // A watch checks every second, and ends a second after its callback.
    static constexpr float kWatchInterval = 1.0f;
    static constexpr float kWatchLinger = 1.0f;

    Module_Ads(IAds& ads, EventBus& bus, SequenceScheduler& scheduler, Trace& trace)
        : m_ads(ads), m_bus(bus), m_scheduler(scheduler), m_trace(trace) {}

    void Initialize() override;
    void Dispose() override;

    bool M_ShowGDPRButton() const { return m_ads.M_ShowGDPRButton(); }
    void M_OpenGDPR() { m_ads.M_OpenGDPR(); }

    // Watches in the list (running, or ended and not yet cleared).
    std::size_t WatchCount() const { return m_watches.Count(); }

private:
    void M_openRewardAd(RewardAdName name, const AdsEventInfo& info, const IAds::Callback& callback);
    Sequence JudgeRewardAdStateIE(std::function<void()> callback);

    IAds& m_ads;
    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    Trace& m_trace;
    DisposableBag m_subscriptions;
    DisposableBag m_watches;
};
} // namespace atelier
