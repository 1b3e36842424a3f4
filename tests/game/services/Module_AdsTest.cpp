/*
 * Runs the module on the real mediation adapter with the scripted SDK beneath it. A reward request
 * published on the bus passes through both to the SDK, and the outcome comes back through the
 * callback in the request. Watches are a separate path: they poll for a loaded advertisement as
 * the clock advances, and all end together when one ends or a stop event arrives.
 */
#include "AdsTestKit.hpp"
#include "game/services/Module_Ads.hpp"
#include "game/services/SDK_AdMediation.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"

namespace atelier {
namespace {
using adstest::AdsFixture;
using adstest::ScriptedSdk;

class Module_AdsTest : public AdsFixture {
protected:
    Module_AdsTest() {
        mediation.Initialize();
        // Ready() only runs callbacks already handed over, so it has to follow the adapter's
        // Initialize.
        sdk.Ready();
        ads.Initialize();
    }
    ~Module_AdsTest() override {
        // Reverse of the set-up order, as the module works through the adapter.
        ads.Dispose();
        mediation.Dispose();
    }
    void OpenRewardAd(RewardAdName name = RewardAdName::RewardAd_UnlockWithModelsTake_) {
        bus.Publish(Event_SDK_OpenRewardAd{name, {5, ""}, [this](AdState s) { outcomes.push_back(s); }});
    }

    ScriptedSdk sdk{time};
    SDK_AdMediationSettings settings;
    SDK_AdMediation mediation{sdk, settings, bus, scheduler, time, audio, prefs, trace, log};
    Module_Ads ads{mediation, bus, scheduler, trace};
    std::vector<AdState> outcomes;
};

TEST_F(Module_AdsTest, NothingLoadedRefusesAtOnceWithLoadFailedAndSendsNoAnalytics) {
    OpenRewardAd();
    // No frame has run since the request, so the refusal must arrive during Publish.
    EXPECT_EQ(outcomes, std::vector<AdState>{AdState::LoadFailed});
    EXPECT_EQ(sdk.shows, 0);
    EXPECT_TRUE(analytics.empty()) << "a refused request sends no RewardAdStart";
    EXPECT_FALSE(mediation.HasPendingRequest());
}

TEST_F(Module_AdsTest, ALoadedAdvertisementIsShownForTheRequest) {
    sdk.Loaded();
    OpenRewardAd();
    EXPECT_EQ(sdk.shows, 1);
    EXPECT_TRUE(outcomes.empty()) << "the outcome waits for the SDK";
    sdk.listener.onReceivedReward();
    EXPECT_EQ(outcomes, std::vector<AdState>{AdState::PlayComplete});
}

TEST_F(Module_AdsTest, AnInterstitialRequestIsDroppedAndNeverCallsBack) {
    sdk.Loaded();
    int calls = 0;
    bus.Publish(Event_SDK_OpenInterstitialAd{InterstitialAdName::InterstitialAd_LevelEnd_, {5, ""}, [&](AdState) { ++calls; }});
    // Time and the closing callback give a late answer every chance to appear.
    Seconds(5);
    sdk.listener.onHidden();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sdk.shows, 0);
    EXPECT_FALSE(mediation.HasPendingRequest());
}

TEST_F(Module_AdsTest, AWatchChecksEverySecondCallsBackOnceAndEndsASecondLater) {
    int calls = 0;
    bus.Publish(Event_SDK_JudgeRewardAdState{[&] { ++calls; }});
    EXPECT_EQ(ads.WatchCount(), 1u);
    Seconds(2.5f);
    EXPECT_EQ(calls, 0);
    sdk.Loaded(); // seen at the check of second 3
    // Stops one frame short of second 3 (150 + 29 = 179 frames); the next two frames cross it and
    // the check calls back.
    Seconds(0.5f - kFrame);
    EXPECT_EQ(calls, 0);
    Seconds(2 * kFrame);
    EXPECT_EQ(calls, 1);
    // The watch stays listed for a second after its callback: 54 frames later it is still there,
    // another 12 and it is gone.
    Seconds(0.9f);
    EXPECT_EQ(ads.WatchCount(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(ads.WatchCount(), 0u);
    Seconds(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Module_AdsTest, TheFirstWatchToEndStopsTheOthers) {
    sdk.Loaded();
    int first = 0, second = 0;
    bus.Publish(Event_SDK_JudgeRewardAdState{[&] { ++first; }});
    EXPECT_EQ(first, 1) << "checked at once";
    Seconds(0.5f);
    sdk.ready = false; // shown meanwhile: the second watch has to wait
    bus.Publish(Event_SDK_JudgeRewardAdState{[&] { ++second; }});
    EXPECT_EQ(ads.WatchCount(), 2u);
    // Now at 1.1 s. The second watch began at 0.5 s, so its next check would come at 1.5 s, after
    // the list was cleared.
    Seconds(0.6f); // the first ends at 1 s and clears the list
    EXPECT_EQ(ads.WatchCount(), 0u);
    sdk.ready = true;
    Seconds(3);
    EXPECT_EQ(second, 0);
}

TEST_F(Module_AdsTest, StopClearsEveryWatchAndTheirCallbacksNeverRun) {
    int calls = 0;
    bus.Publish(Event_SDK_JudgeRewardAdState{[&] { ++calls; }});
    bus.Publish(Event_SDK_JudgeRewardAdState{[&] { ++calls; }});
    Seconds(1.5f);
    bus.Publish(Event_SDK_StopJudgeRewardAdState{});
    EXPECT_EQ(ads.WatchCount(), 0u);
    sdk.Loaded();
    // Long enough for several more checks, which would find the loaded advertisement if a watch
    // had survived.
    Seconds(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(Module_AdsTest, ConsentPassesThroughToTheAdapter) {
    EXPECT_TRUE(ads.M_ShowGDPRButton());
    sdk.consentApplies = false;
    EXPECT_FALSE(ads.M_ShowGDPRButton());
    ads.M_OpenGDPR();
    // A stored callback proves that the request reached the SDK, even with consentApplies false by
    // now.
    EXPECT_TRUE(sdk.consentChoice);
}
} // namespace
} // namespace atelier
