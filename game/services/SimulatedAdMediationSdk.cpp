#include "game/services/SimulatedAdMediationSdk.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/automation/Trace.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/panels/UIAdPanel.hpp"
#include "game/panels/UIGdprPanel.hpp"
#include "game/services/SimulatedSdkOptions.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// A copy is called: a callback may replace the listener it came from.
template <class F, class... A> void Call(const F& fn, A... args) {
    // Testing the copy also skips callbacks the listener left unset.
    if (F copy = fn) copy(args...);
}
} // namespace

SimulatedAdMediationSdk::SimulatedAdMediationSdk(SimulatedSdkOptions& options, SequenceScheduler& scheduler,
                                                 PanelManager& panels, Trace& trace, Logger& log)
    : m_options(options), m_scheduler(scheduler), m_panels(panels), m_trace(trace), m_log(log) {
    // A real SDK is started by the platform with the application; so is this one.
    m_startRun = m_scheduler.Start(StartIE());
}

SimulatedAdMediationSdk::~SimulatedAdMediationSdk() = default;

void SimulatedAdMediationSdk::RegisterPanels(PanelManager& panels, AssetCache& cache) {
    // Both factories hold the cache by reference, so it has to outlive every panel opening.
    panels.Register<UIAdPanel>([&cache] { return std::make_unique<UIAdPanel>(&cache); });
    panels.Register<UIGdprPanel>([&cache] { return std::make_unique<UIGdprPanel>(&cache); });
}

Sequence SimulatedAdMediationSdk::StartIE() {
    co_await m_scheduler.WaitUnscaled(kStartSeconds);
    m_initialized = true;
    M_trace("sdk-ready");
    // The list is moved out before it is walked, so the loop does not depend on the member. A
    // callback that calls WhenInitialized again is run at once, because m_initialized is already
    // true.
    auto waiting = std::move(m_onReady);
    m_onReady.clear();
    for (auto& fn : waiting) fn();
}

void SimulatedAdMediationSdk::WhenInitialized(std::function<void()> onReady) {
    if (!onReady) return;
    if (m_initialized) onReady();
    else m_onReady.push_back(std::move(onReady));
}

void SimulatedAdMediationSdk::SetRewardedListener(AdMediationListener listener) { m_listener = std::move(listener); }

void SimulatedAdMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    if (adUnitId.empty()) throw std::invalid_argument("ads: a rewarded load needs an ad unit id");
    if (!m_initialized) throw std::logic_error(fmt::format("ads: load of '{}' before the SDK is initialised", adUnitId));
    // One load at a time, as the networks do; an advertisement already waiting is kept.
    if (m_loading || m_loadedUnit == adUnitId) return;
    m_loading = true;
    m_loadRun = m_scheduler.Start(LoadIE(adUnitId));
}

// The identifier is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the wait.
Sequence SimulatedAdMediationSdk::LoadIE(std::string adUnitId) {
    co_await m_scheduler.WaitUnscaled(kLoadSeconds);
    m_loading = false;
    // The mode is read when the load ends, so a change made during the one-second wait still
    // decides the result.
    if (m_options.adsMode.Value() == AdsMode::Empty) {
        M_trace("load-failed", std::to_string(kErrorNoFill));
        Call(m_listener.onLoadFailed, kErrorNoFill);
        co_return;
    }
    m_loadedUnit = adUnitId;
    M_trace("loaded");
    Call(m_listener.onLoaded);
}

bool SimulatedAdMediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return !m_showing && !adUnitId.empty() && m_loadedUnit == adUnitId;
}

void SimulatedAdMediationSdk::ShowRewardedAd(const std::string& adUnitId) {
    if (!IsRewardedAdReady(adUnitId)) {
        M_trace("display-failed", std::to_string(kErrorNotReady));
        Call(m_listener.onDisplayFailed, kErrorNotReady);
        return;
    }
    // Showing uses the advertisement up; the next one is loaded when the game asks.
    m_loadedUnit.clear();
    // Set before the panel opens and before the callback, so IsRewardedAdReady answers false for
    // the whole display, even if a new load finishes meanwhile.
    m_showing = true;
    m_rewarded = false;
    const bool closeEarly = m_options.adsMode.Value() == AdsMode::CloseEarly;
    UIAdPanelData data;
    data.seconds = kCountdownSeconds;
    data.closable = closeEarly;
    data.onClose = [this] { M_hide(); };
    data.onClick = [this] {
        M_trace("clicked");
        Call(m_listener.onClicked);
    };
    m_panels.Open<UIAdPanel>(PanelLayer::AlwaysOnTop, data);
    M_trace("displayed");
    Call(m_listener.onDisplayed);
    // The callback may have hidden it already (the game gave up on it).
    if (m_showing) m_showRun = m_scheduler.Start(ShowIE(closeEarly));
}

Sequence SimulatedAdMediationSdk::ShowIE(bool closeEarly) {
    if (closeEarly) {
        // The viewer leaves before the reward.
        co_await m_scheduler.WaitUnscaled(kCloseEarlySeconds);
        M_hide();
        co_return;
    }
    const double end = m_scheduler.GetTime().UnscaledTime() + kCountdownSeconds;
    for (;;) {
        const double left = end - m_scheduler.GetTime().UnscaledTime();
        if (left <= 1e-6) break;
        if (auto* panel = m_panels.Get<UIAdPanel>()) panel->SetRemaining(static_cast<float>(left));
        co_await m_scheduler.NextFrame();
    }
    // Earned; as real networks do, the reward is reported when the viewer closes the card.
    m_rewarded = true;
    if (auto* panel = m_panels.Get<UIAdPanel>()) panel->ShowRewarded();
}

void SimulatedAdMediationSdk::M_hide() {
    // The close button and the early leave may meet in one frame: one "hidden" per display.
    if (!m_showing) return;
    m_showing = false;
    m_showRun.Dispose();
    if (m_panels.IsOpen<UIAdPanel>()) m_panels.Close<UIAdPanel>();
    // The card is gone before anything is paid, so the reward's flights and panels are seen.
    if (m_rewarded) {
        M_trace("reward");
        Call(m_listener.onReceivedReward);
    }
    M_trace("hidden", m_rewarded ? "rewarded" : "no reward");
    Call(m_listener.onHidden);
}

void SimulatedAdMediationSdk::ShowConsentDialog(std::function<void(bool granted)> onChoice) {
    UIGdprPanelData data;
    data.onChoice = std::move(onChoice);
    m_panels.Open<UIGdprPanel>(PanelLayer::AlwaysOnTop, data);
}

// Ends the running coroutines first, then drops the stored callbacks. A display in progress is not
// reported as hidden.
void SimulatedAdMediationSdk::Dispose() {
    m_startRun.Dispose();
    m_loadRun.Dispose();
    m_showRun.Dispose();
    m_listener = {};
    m_onReady.clear();
}

void SimulatedAdMediationSdk::M_trace(std::string_view op, const std::string& detail) {
    // An empty detail is written as null, so operations without an outcome keep the same record
    // shape.
    m_trace.Write("ad", {{"op", op}, {"name", "sdk"}, {"outcome", detail.empty() ? nlohmann::json(nullptr) : nlohmann::json(detail)}});
}
} // namespace atelier
