/*
 * Control runs both ways through the scripted SDK: its overrides only store callbacks, count calls
 * and note times, and nothing answers until a test calls Ready, Loaded or a listener callback. The
 * fixture's one clock moves only through Frame, which Frames and Seconds repeat, so timing in the
 * tests is exact to the frame.
 */
#pragma once
// What the advertising tests share: a clock advanced by hand in frames of 1/60 s, the scheduler,
// bus, trace, store and silent audio player the services receive, and a scripted SDK that records
// the game's calls and lets a test fire each SDK callback by hand.
#include "engine/app/FrameLoop.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/automation/Trace.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "game/services/IAdMediationSdk.hpp"
#include "game/types/events/Event_SDK_MissionCustom.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace atelier::adstest {
class ScriptedSdk final : public IAdMediationSdk {
public:
    explicit ScriptedSdk(const Time& time) : m_time(time) {}

    void WhenInitialized(std::function<void()> onReady) override { pendingReady.push_back(std::move(onReady)); }
    void SetRewardedListener(AdMediationListener l) override { listener = std::move(l); }
    // Notes when each load was asked for, so that a test can measure the gaps between attempts.
    void LoadRewardedAd(const std::string& unit) override {
        loadTimes.push_back(m_time.UnscaledTime());
        lastUnit = unit;
    }
    bool IsRewardedAdReady(const std::string&) const override { return ready; }
    void ShowRewardedAd(const std::string&) override {
        ++shows;
        // Showing uses the advertisement up; the next one is ready only after another Loaded().
        ready = false;
    }
    bool ConsentDialogApplies() const override { return consentApplies; }
    void ShowConsentDialog(std::function<void(bool)> onChoice) override { consentChoice = std::move(onChoice); }

    void Ready() {
        for (auto& f : pendingReady) f();
        // Cleared so that a second Ready() does not run the same callbacks again.
        pendingReady.clear();
    }
    void Loaded() {
        // Set before the callback, so that a listener asking for readiness from inside it gets
        // true.
        ready = true;
        listener.onLoaded();
    }

    AdMediationListener listener;
    std::vector<std::function<void()>> pendingReady;
    std::vector<double> loadTimes;
    std::string lastUnit;
    bool ready = false;
    bool consentApplies = true;
    int shows = 0;
    std::function<void(bool)> consentChoice;

private:
    const Time& m_time;
};

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    EventBus bus;
    Logger log;
    Trace trace{time};
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    AssetDatabase soundDb{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{soundDb, &time};
    SilentAudioPlayer audio{cache, time, log};
    std::vector<Event_SDK_MissionCustom> analytics;
    // Declared after the bus and the vector, so it is destroyed before both.
    Disposable analyticsWatch = bus.Subscribe<Event_SDK_MissionCustom>(
        [this](const Event_SDK_MissionCustom& e) { analytics.push_back(e); });

    // The loop object lasts one frame; progress is kept in the clock and the scheduler.
    void Frame() { FrameLoop({.time = time, .scheduler = &scheduler}).Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Rounds to the nearest whole frame: 2.5 s gives 150 frames, 0.9 s gives 54.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    bool Logged(const std::string& line) const {
        for (auto& l : log.Lines())
            if (l == line) return true;
        return false;
    }
};
} // namespace atelier::adstest
