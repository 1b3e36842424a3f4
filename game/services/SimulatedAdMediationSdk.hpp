#pragma once
// The advertising-mediation SDK of the desktop build: it behaves like a real network as far as the
// game can tell, on the unscaled clock so that scripts and tests are deterministic. It reports
// itself initialised shortly after start, loads a rewarded advertisement after a short delay and
// shows it as a full-screen panel (UIAdPanel). How it answers follows SimulatedSdkOptions:
//   fill         loads; the reward is earned when the countdown ends and reported when the player
//                closes the card, followed at once by "hidden"
//   empty        every load fails with the no-fill code
//   close-early  loads; the viewer leaves before the reward ("hidden" without a reward)
// The consent dialog is UIGdprPanel.
#include "engine/automation/Trace.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/services/IAdMediationSdk.hpp"
#include "game/services/SimulatedSdkOptions.hpp"

#include <vector>

namespace atelier {
class AssetCache;

class SimulatedAdMediationSdk final : public IAdMediationSdk, public IDisposable {
public:
    static constexpr float kStartSeconds = 0.5f;
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kCountdownSeconds = 5.0f;
    static constexpr float kCloseEarlySeconds = 1.5f;
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotReady = -24;

    SimulatedAdMediationSdk(SimulatedSdkOptions& options, SequenceScheduler& scheduler, PanelManager& panels,
                            Trace& trace, Logger& log);
    ~SimulatedAdMediationSdk() override;

    // The advertisement and consent panels, registered once with the panel manager at boot.
    static void RegisterPanels(PanelManager& panels, AssetCache& cache);

    void WhenInitialized(std::function<void()> onReady) override;
    void SetRewardedListener(AdMediationListener listener) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    bool ConsentDialogApplies() const override { return true; }
    void ShowConsentDialog(std::function<void(bool granted)> onChoice) override;

    void Dispose() override;

    bool IsInitialized() const { return m_initialized; }
    bool IsLoading() const { return m_loading; }
    bool IsShowing() const { return m_showing; }

private:
    Sequence StartIE();
    Sequence LoadIE(std::string adUnitId);
    Sequence ShowIE(bool closeEarly);
    void M_hide();
    void M_trace(std::string_view op, const std::string& detail = {});

    SimulatedSdkOptions& m_options;
    SequenceScheduler& m_scheduler;
    PanelManager& m_panels;
    Trace& m_trace;
    Logger& m_log;
    AdMediationListener m_listener;
    std::vector<std::function<void()>> m_onReady;
    bool m_initialized = false;
    bool m_loading = false;
    std::string m_loadedUnit; // empty: nothing loaded
    bool m_showing = false;
    bool m_rewarded = false;
    Disposable m_startRun;
    Disposable m_loadRun;
    Disposable m_showRun;
};
} // namespace atelier
