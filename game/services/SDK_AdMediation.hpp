#pragma once
// The game's adapter to the advertising-mediation SDK. It keeps the one pending rewarded request,
// registers the SDK's rewarded callbacks once the SDK is ready, pauses the game (time scale and
// music volume 0) while an advertisement plays, reloads after each display and retries failed
// loads after 2, 4, 8 ... seconds, the delay capped at SDK_AdMediationSettings::MaxRetrySeconds.
// It also sends the advertisement analytics events and saves the player's consent choice.
#include "engine/automation/Trace.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "game/services/IAdMediationSdk.hpp"
#include "game/services/IAds.hpp"
#include "game/services/SDK_AdMediationSettings.hpp"

#include <memory>
#include <optional>

namespace atelier {
class SDK_AdMediation final : public IAds, public IInitializable, public IDisposable {
public:
    // The publisher kit keeps the consent choice under its own key: -1 never asked, 0 declined,
    // 1 granted. It is written only once the dialog has been opened.
    static constexpr std::string_view kConsentKey = "GdprConsent";

    SDK_AdMediation(IAdMediationSdk& sdk, SDK_AdMediationSettings& settings, EventBus& bus,
                    SequenceScheduler& scheduler, Time& time, AudioPlayer& audio, Module_PlayerPrefs& prefs,
                    Trace& trace, Logger& log);

    // Waits for the SDK to report itself ready, then registers the callbacks and loads.
    void Initialize() override;
    void Dispose() override;

    bool M_RewardAdReady() const override;
    void M_PlayRewardAd(RewardAdName name, const AdsEventInfo& info, Callback callback) override;
    void M_PlayRewardAdSuccess(RewardAdName name, const AdsEventInfo& info, const Callback& callback) override;
    void M_PlayRewardAdFailed(RewardAdName name, const AdsEventInfo& info, const Callback& callback) override;
    void M_PublishOpenRewardAdStartEvent(RewardAdName name, const AdsEventInfo& info) override;
    void M_PublishOpenRewardAdSuccessEvent(RewardAdName name, const AdsEventInfo& info) override;
    bool M_ShowGDPRButton() const override;
    void M_OpenGDPR() override;

    // The wait before the retry after `failures` failed loads in a row: 2^failures seconds, capped.
    static float RetryDelay(int failures, float maxSeconds);

    int FailedLoads() const { return m_failedLoads; }
    bool HasPendingRequest() const { return m_pending.has_value(); }
    // The consent choice saved so far (-1 when the dialog was never answered in this run).
    int ConsentChoice() const { return m_consent ? m_consent->Value() : -1; }

private:
    struct Pending {
        RewardAdName name;
        AdsEventInfo info;
        Callback callback;
    };

    void M_registerCallbacks();
    void M_load();
    void M_onLoadFailed(int errorCode);
    void M_onReward();
    void M_onHidden();
    void M_onDisplayFailed(int errorCode);
    // Reports CloseEarly to a request still waiting for its outcome.
    void M_closeEarly();
    void M_pause();
    void M_resume();
    void M_traceOutcome(RewardAdName name, AdState state);

    IAdMediationSdk& m_sdk;
    SDK_AdMediationSettings& m_settings;
    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    Time& m_time;
    AudioPlayer& m_audio;
    Module_PlayerPrefs& m_prefs;
    Trace& m_trace;
    Logger& m_log;
    std::optional<Pending> m_pending;
    int m_failedLoads = 0;
    bool m_ready = false; // the SDK reported itself initialised
    Disposable m_retry;
    std::unique_ptr<SavedValue<int>> m_consent;
};
} // namespace atelier
