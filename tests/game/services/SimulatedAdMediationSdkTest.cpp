/*
 * Runs the simulated SDK, the mediation service and the advertising module together, from a bus
 * request to the state handed back to the caller. Compose builds the three for one AdsMode and
 * must come first, because sdk, mediation and ads are empty until then. Run advances whole frames,
 * so start-up, loading, countdown and retries pass by counting frames. The tests press panel
 * buttons by name and read the results from outcomes, analytics, the log and the time scale.
 */
#include "AdsTestKit.hpp"
#include "engine/app/FrameLoop.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/Text.hpp"
#include "engine/scene/Node.hpp"
#include "game/panels/UIAdPanel.hpp"
#include "game/panels/UIGdprPanel.hpp"
#include "game/services/Module_Ads.hpp"
#include "game/services/SDK_AdMediation.hpp"
#include "game/services/SimulatedAdMediationSdk.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"

namespace atelier {
namespace {
using adstest::AdsFixture;

// The whole advertising stack of the desktop build, driven through the bus and the panels.
class SimulatedAdMediationSdkTest : public AdsFixture {
protected:
    using Sdk = SimulatedAdMediationSdk;
    // From start-up until the first advertisement is loaded.
    static constexpr float kUntilLoaded = Sdk::kStartSeconds + Sdk::kLoadSeconds + 0.05f;

    // Each object is built from the one before it, which fixes the order. The panels are
    // registered before anything can open them, and mediation is initialised before the module
    // that sits on it.
    void Compose(AdsMode mode) {
        options.adsMode = mode;
        SimulatedAdMediationSdk::RegisterPanels(panels, cache);
        sdk = std::make_unique<Sdk>(options, scheduler, panels, trace, log);
        mediation = std::make_unique<SDK_AdMediation>(*sdk, settings, bus, scheduler, time, audio, prefs, trace, log);
        ads = std::make_unique<Module_Ads>(*mediation, bus, scheduler, trace);
        mediation->Initialize();
        ads->Initialize();
    }
    // Without Compose there is nothing to dispose. The order reverses Compose, so the module on
    // top stops before what it uses. One test has already made these calls itself, so Dispose has
    // to accept a second one.
    ~SimulatedAdMediationSdkTest() override {
        if (!ads) return;
        ads->Dispose();
        mediation->Dispose();
        sdk->Dispose();
    }
    void PanelFrame() { FrameLoop({.time = time, .scheduler = &scheduler, .panels = &panels}).Frame(); }
    void Run(float seconds) {
        // Seconds become frames at 60 per second, rounded to the nearest: 2.55 s gives 153.
        // Without the 0.5, a product just under a whole number would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) PanelFrame();
    }
    void Request(RewardAdName name = RewardAdName::RewardAd_GetDayCompleteCoin_) {
        bus.Publish(Event_SDK_OpenRewardAd{name, {3, ""}, [this](AdState s) { outcomes.push_back(s); }});
    }
    UIAdPanel* AdPanel() const { return panels.IsOpen<UIAdPanel>() ? panels.Get<UIAdPanel>() : nullptr; }

    // Members are destroyed in reverse order, so panels and options stay declared above sdk, which
    // is built from them.
    PanelManager panels;
    SimulatedSdkOptions options;
    SDK_AdMediationSettings settings;
    std::unique_ptr<Sdk> sdk;
    std::unique_ptr<SDK_AdMediation> mediation;
    std::unique_ptr<Module_Ads> ads;
    std::vector<AdState> outcomes;
};

TEST_F(SimulatedAdMediationSdkTest, FillShowsTheCountdownThenPaysOnceAndClosesOnTheButton) {
    Compose(AdsMode::Fill);
    Run(kUntilLoaded);
    ASSERT_TRUE(mediation->M_RewardAdReady());
    Request();
    UIAdPanel* panel = AdPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Layer(), PanelLayer::AlwaysOnTop);
    EXPECT_EQ(time.TimeScale(), 0) << "the game pauses behind the advertisement";
    EXPECT_EQ(panel->Text_AdCountdown().GetText(), "Reward in 5 s");
    EXPECT_FALSE(panels.Press("Btn_AdClose")) << "no way out before the countdown ends";
    Run(2.5f);
    // 2.5 of the 5 seconds remain, and the text rounds them up to 3.
    EXPECT_EQ(panel->Text_AdCountdown().GetText(), "Reward in 3 s");
    EXPECT_TRUE(panels.Press("Btn_AdShop"));
    EXPECT_TRUE(Logged("Rewarded ad clicked"));
    // With the 2.5 s before, this makes 5.05 s, just past the end of the countdown.
    Run(2.55f);
    EXPECT_EQ(panel->Text_AdCountdown().GetText(), "Reward earned");
    EXPECT_TRUE(outcomes.empty()) << "the reward is reported when the card is closed";
    EXPECT_EQ(time.TimeScale(), 0) << "nothing moves behind the open card";
    // Two quick taps on the close button: one "hidden", still one reward.
    EXPECT_TRUE(panels.Press("Btn_AdClose"));
    EXPECT_FALSE(panels.Press("Btn_AdClose"));
    EXPECT_EQ(AdPanel(), nullptr);
    EXPECT_EQ(outcomes, std::vector<AdState>{AdState::PlayComplete});
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_TRUE(Logged("Rewarded ad dismissed"));
    // The next one is on its way and arrives after the load time.
    EXPECT_FALSE(mediation->M_RewardAdReady());
    Run(Sdk::kLoadSeconds + 0.05f);
    EXPECT_TRUE(mediation->M_RewardAdReady());
    // The success event comes second; the early-close test below, which earns no reward, sees a
    // single event.
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[1]._Name, "RewardAdSuccess");
}

TEST_F(SimulatedAdMediationSdkTest, CloseEarlyEndsWithoutTheRewardAndLoadsTheNext) {
    Compose(AdsMode::CloseEarly);
    Run(kUntilLoaded);
    Request(RewardAdName::RewardAd_UnlockWithModelsTake_);
    ASSERT_NE(AdPanel(), nullptr);
    EXPECT_TRUE(AdPanel()->Btn_AdClose().GetNode().ActiveSelf()) << "the viewer may leave at once";
    Run(Sdk::kCloseEarlySeconds + 0.05f);
    EXPECT_EQ(AdPanel(), nullptr);
    EXPECT_EQ(outcomes, std::vector<AdState>{AdState::CloseEarly});
    EXPECT_EQ(time.TimeScale(), 1);
    ASSERT_EQ(analytics.size(), 1u) << "no RewardAdSuccess without the reward";
    Run(Sdk::kLoadSeconds + 0.05f);
    EXPECT_TRUE(mediation->M_RewardAdReady());
}

TEST_F(SimulatedAdMediationSdkTest, EmptyRefusesWithLoadFailedAndKeepsRetrying) {
    Compose(AdsMode::Empty);
    Run(kUntilLoaded);
    EXPECT_TRUE(Logged("Rewarded ad failed to load with error code: 204"));
    EXPECT_EQ(mediation->FailedLoads(), 1);
    Request();
    EXPECT_EQ(outcomes, std::vector<AdState>{AdState::LoadFailed});
    EXPECT_EQ(AdPanel(), nullptr);
    // The network fills again: the retry (2 s, then the load itself) brings an advertisement.
    options.adsMode = AdsMode::Fill;
    // The mode was changed on the fixture's options after Compose, so this passes only if the SDK
    // reads it again for the retry.
    Run(2 + Sdk::kLoadSeconds + 0.05f);
    EXPECT_TRUE(mediation->M_RewardAdReady());
    EXPECT_EQ(mediation->FailedLoads(), 0);
}

TEST_F(SimulatedAdMediationSdkTest, ConsentDialogSavesTheChoice) {
    Compose(AdsMode::Fill);
    EXPECT_TRUE(ads->M_ShowGDPRButton());
    ads->M_OpenGDPR();
    ASSERT_TRUE(panels.IsOpen<UIGdprPanel>());
    EXPECT_TRUE(panels.Press("Btn_GdprDecline"));
    EXPECT_FALSE(panels.IsOpen<UIGdprPanel>());
    // 99 is the fallback for an absent key, so reading 0 proves that the refusal was really
    // stored.
    EXPECT_EQ(store.GetInt(SDK_AdMediation::kConsentKey, 99), 0);
    ads->M_OpenGDPR();
    EXPECT_TRUE(panels.Press("Btn_GdprAccept"));
    EXPECT_EQ(store.GetInt(SDK_AdMediation::kConsentKey, 99), 1);
}

TEST_F(SimulatedAdMediationSdkTest, DisposedWhileShowingStopsEverythingQuietly) {
    Compose(AdsMode::Fill);
    Run(kUntilLoaded);
    Request();
    ads->Dispose();
    mediation->Dispose();
    sdk->Dispose();
    // One second past the countdown, anything still scheduled after Dispose would have had its
    // chance to run.
    Run(Sdk::kCountdownSeconds + 1);
    EXPECT_TRUE(outcomes.empty());
}
} // namespace
} // namespace atelier
