/*
 * Carries one rewarded request at a time from M_PlayRewardAd through the SDK's callbacks to at
 * most one outcome. The request sits in m_pending: a reward takes it out and reports PlayComplete,
 * while a close or a failed display reports CloseEarly only if it is still there. Loading runs
 * beside this, starting when the SDK is ready and again after each hide, failed display or, with a
 * delay, failed load. Until Initialize has led to m_ready, nothing is loaded and no advertisement
 * counts as ready.
 */
#include "game/services/SDK_AdMediation.hpp"

#include "game/types/AnalyticsParams.hpp"
#include "game/types/events/EventJson.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace atelier {
namespace {
// The cast matters because std::isxdigit is undefined for negative values, which a plain char may
// hold.
bool IsHex(std::string_view s, std::size_t length) {
    if (s.size() != length) return false;
    for (char ch : s)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}
} // namespace

SDK_AdMediation::SDK_AdMediation(IAdMediationSdk& sdk, SDK_AdMediationSettings& settings, EventBus& bus,
                                 SequenceScheduler& scheduler, Time& time, AudioPlayer& audio,
                                 Module_PlayerPrefs& prefs, Trace& trace, Logger& log)
    : m_sdk(sdk), m_settings(settings), m_bus(bus), m_scheduler(scheduler), m_time(time), m_audio(audio),
      m_prefs(prefs), m_trace(trace), m_log(log) {
    if (!IsHex(m_settings.RewardedAdUnitId, 16))
        throw std::invalid_argument(fmt::format("ads: the rewarded ad unit id '{}' is not 16 hexadecimal characters",
                                                m_settings.RewardedAdUnitId));
    // 2 s is what RetryDelay gives for the first failure. Written as a negated >=, the test
    // rejects NaN as well.
    if (!(m_settings.MaxRetrySeconds >= 2))
        throw std::invalid_argument(fmt::format("ads: a retry cap of {} s is below the first retry", m_settings.MaxRetrySeconds));
}

void SDK_AdMediation::Initialize() {
    m_sdk.WhenInitialized([this] {
        m_ready = true;
        M_registerCallbacks();
        M_load();
    });
}

// A request still pending is dropped without an outcome. Cancelling the retry and emptying the
// listener keeps later SDK events and the timer from reaching this object.
void SDK_AdMediation::Dispose() {
    m_retry.Dispose();
    m_sdk.SetRewardedListener({});
    m_pending.reset();
    m_ready = false;
}

// With a cap of 64, 3 failures give 8 s, 6 give 64 s, and 7 would give 128 s but are held at 64.
// Counts below 1 are treated as the first failure.
float SDK_AdMediation::RetryDelay(int failures, float maxSeconds) {
    // The exponent is held back before it can overflow; past the cap nothing changes anyway.
    if (failures < 1) failures = 1;
    if (failures > 30) return maxSeconds;
    return std::min(static_cast<float>(std::ldexp(1.0, failures)), maxSeconds);
}

void SDK_AdMediation::M_registerCallbacks() {
    AdMediationListener l;
    l.onLoaded = [this] {
        m_log.Info("Rewarded ad loaded");
        // Ends the run of failures, so the next failed load waits 2 s again.
        m_failedLoads = 0;
    };
    l.onLoadFailed = [this](int code) { M_onLoadFailed(code); };
    l.onDisplayed = [this] {
        m_log.Info("Rewarded ad displayed");
        M_pause();
    };
    l.onClicked = [this] { m_log.Info("Rewarded ad clicked"); };
    l.onReceivedReward = [this] { M_onReward(); };
    l.onHidden = [this] { M_onHidden(); };
    l.onDisplayFailed = [this](int code) { M_onDisplayFailed(code); };
    m_sdk.SetRewardedListener(std::move(l));
}

void SDK_AdMediation::M_load() {
    if (!m_ready) return;
    m_sdk.LoadRewardedAd(m_settings.RewardedAdUnitId);
}

void SDK_AdMediation::M_onLoadFailed(int errorCode) {
    m_log.Info(fmt::format("Rewarded ad failed to load with error code: {}", errorCode));
    // Stops at the largest int, since signed overflow is undefined.
    if (m_failedLoads < std::numeric_limits<int>::max()) ++m_failedLoads;
    const float delay = RetryDelay(m_failedLoads, m_settings.MaxRetrySeconds);
    // The SDK's clock: a retry is not held up by a paused game.
    m_retry = m_scheduler.After(delay, [this] { M_load(); }, TimeMode::Unscaled);
    m_trace.Write("ad", {{"op", "retry"}, {"name", "rewarded"}, {"outcome", FloatJson(delay)}});
    M_resume();
}

// The request is cleared here, so the hide that follows a reward finds nothing pending and reports
// no CloseEarly for it.
void SDK_AdMediation::M_onReward() {
    if (m_pending) {
        // Taken out first: the requester may ask for the next advertisement from its callback.
        Pending p = std::move(*m_pending);
        m_pending.reset();
        M_PlayRewardAdSuccess(p.name, p.info, p.callback);
        M_PublishOpenRewardAdSuccessEvent(p.name, p.info);
    }
    m_log.Info("Rewarded ad received reward");
    M_resume();
}

// A request still pending at this point earned no reward. The requester hears CloseEarly before
// the next load starts and before time and music come back.
void SDK_AdMediation::M_onHidden() {
    M_closeEarly();
    m_log.Info("Rewarded ad dismissed");
    M_load();
    M_resume();
}

void SDK_AdMediation::M_onDisplayFailed(int errorCode) {
    M_closeEarly();
    m_log.Info(fmt::format("Rewarded ad failed to display with error code: {}", errorCode));
    M_load();
    M_resume();
}

void SDK_AdMediation::M_closeEarly() {
    if (!m_pending) return;
    Pending p = std::move(*m_pending);
    m_pending.reset();
    M_PlayRewardAdFailed(p.name, p.info, p.callback);
}

bool SDK_AdMediation::M_RewardAdReady() const { return m_ready && m_sdk.IsRewardedAdReady(m_settings.RewardedAdUnitId); }

void SDK_AdMediation::M_PlayRewardAd(RewardAdName name, const AdsEventInfo& info, Callback callback) {
    // The last requester is the one who hears the outcome.
    m_pending = Pending{name, info, std::move(callback)};
    m_trace.Write("ad", {{"op", "request"}, {"name", ToString(name)}, {"outcome", nullptr}});
    // Published before the readiness check, so a request that ends at once in CloseEarly has a
    // start event too.
    M_PublishOpenRewardAdStartEvent(name, info);
    if (M_RewardAdReady()) {
        m_sdk.ShowRewardedAd(m_settings.RewardedAdUnitId);
        return;
    }
    // Gone between the check and the show: the requester must not wait for an outcome that
    // never comes (a panel keeps its input off until it hears one).
    M_closeEarly();
}

void SDK_AdMediation::M_PlayRewardAdSuccess(RewardAdName name, const AdsEventInfo&, const Callback& callback) {
    M_traceOutcome(name, AdState::PlayComplete);
    if (callback) callback(AdState::PlayComplete);
}

void SDK_AdMediation::M_PlayRewardAdFailed(RewardAdName name, const AdsEventInfo&, const Callback& callback) {
    M_traceOutcome(name, AdState::CloseEarly);
    if (callback) callback(AdState::CloseEarly);
}

void SDK_AdMediation::M_PublishOpenRewardAdStartEvent(RewardAdName name, const AdsEventInfo& info) {
    m_bus.Publish(AnalyticsParams::RewardAd("RewardAdStart", name, info));
}

void SDK_AdMediation::M_PublishOpenRewardAdSuccessEvent(RewardAdName name, const AdsEventInfo& info) {
    m_bus.Publish(AnalyticsParams::RewardAd("RewardAdSuccess", name, info));
}

bool SDK_AdMediation::M_ShowGDPRButton() const { return m_sdk.ConsentDialogApplies(); }

void SDK_AdMediation::M_OpenGDPR() {
    // Created on the first opening and kept for later ones. It must exist before the dialog is
    // shown, as the answer is written through this pointer.
    if (!m_consent) m_consent = m_prefs.Int(kConsentKey, -1);
    m_sdk.ShowConsentDialog([this](bool granted) {
        *m_consent = granted ? 1 : 0;
        m_log.Info(fmt::format("Consent {}", granted ? "granted" : "declined"));
    });
}

void SDK_AdMediation::M_pause() {
    m_time.SetTimeScale(0);
    m_audio.SetMusicVolume(0);
}

// Sets fixed values instead of restoring earlier ones, so a failed load, which may have had no
// pause before it, can call it too.
void SDK_AdMediation::M_resume() {
    m_time.SetTimeScale(1);
    m_audio.SetMusicVolume(1);
}

void SDK_AdMediation::M_traceOutcome(RewardAdName name, AdState state) {
    m_trace.Write("ad", {{"op", "outcome"}, {"name", ToString(name)}, {"outcome", ToString(state)}});
}
} // namespace atelier
