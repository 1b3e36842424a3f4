/*
 * Drives the mediation adapter through the SDK's callbacks and checks what reaches the requester,
 * the clock, the music, the analytics and the store. The adapter holds one pending request: the
 * first final report settles it, and later reports for the same show find nothing to answer.
 * Loading runs alongside as its own cycle, starting when the SDK is ready, repeating after a show
 * ends and backing off after failures. Requests here go straight to the adapter, so they skip the
 * readiness check that Module_Ads makes first.
 */
#include "AdsTestKit.hpp"
#include "game/services/SDK_AdMediation.hpp"

#include <cmath>

namespace atelier {
namespace {
using adstest::AdsFixture;
using adstest::ScriptedSdk;

class SDK_AdMediationTest : public AdsFixture {
protected:
    // Ready fires the callback that Initialize registered, which installs the listener and starts
    // the first load. Each test therefore begins with one entry in sdk.loadTimes and no
    // advertisement ready.
    SDK_AdMediationTest() {
        ads.Initialize();
        sdk.Ready();
    }
    // A request for the day reward at level 12, the outcomes it heard.
    void Request(RewardAdName name = RewardAdName::RewardAd_GetDayCompleteCoin_, AdsEventInfo info = {12, ""}) {
        ads.M_PlayRewardAd(name, info, [this](AdState s) { outcomes.push_back(s); });
    }

    ScriptedSdk sdk{time};
    SDK_AdMediationSettings settings;
    SDK_AdMediation ads{sdk, settings, bus, scheduler, time, audio, prefs, trace, log};
    std::vector<AdState> outcomes;
};

TEST_F(SDK_AdMediationTest, LoadsTheFirstAdvertisementOnlyOnceTheSdkIsReady) {
    SDK_AdMediationSettings s;
    // The fixture's SDK is already past its ready report, so the state before it needs an SDK and
    // an adapter of its own.
    ScriptedSdk late{time};
    SDK_AdMediation other{late, s, bus, scheduler, time, audio, prefs, trace, log};
    other.Initialize();
    EXPECT_TRUE(late.loadTimes.empty());
    // No listener is installed yet either; both it and the first load wait for the ready report.
    EXPECT_FALSE(late.listener.onLoaded);
    late.Ready();
    ASSERT_EQ(late.loadTimes.size(), 1u);
    EXPECT_EQ(late.lastUnit, s.RewardedAdUnitId);
    EXPECT_TRUE(late.listener.onLoaded);
}

TEST_F(SDK_AdMediationTest, FailedLoadsRetryAfterDoublingDelaysCappedAt64Seconds) {
    // 2, 4, 8 as the rule says; past 64 s the delay stops growing instead of overflowing.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const double failedAt = time.UnscaledTime();
        // No load succeeds in between, so the failures add up: each pass fails the load that the
        // previous pass's retry started.
        sdk.listener.onLoadFailed(204);
        EXPECT_EQ(ads.FailedLoads(), static_cast<int>(i + 1));
        // Counted after the failure, so only the delayed retry can raise it.
        const std::size_t loadsBefore = sdk.loadTimes.size();
        // Brackets the retry to within a frame on either side. For the first delay of 2 s, nothing
        // may load in 119 frames and one load must have come by frame 121.
        Seconds(expected[i] - kFrame);
        EXPECT_EQ(sdk.loadTimes.size(), loadsBefore) << "retry " << i + 1 << " came early";
        Seconds(2 * kFrame);
        ASSERT_EQ(sdk.loadTimes.size(), loadsBefore + 1) << "retry " << i + 1 << " did not come";
        EXPECT_NEAR(sdk.loadTimes.back() - failedAt, expected[i], 1.5 * kFrame) << "retry " << i + 1;
    }
    EXPECT_TRUE(Logged("Rewarded ad failed to load with error code: 204"));
    sdk.Loaded();
    // A load that succeeds resets the count, so the next failure starts again from 2 s.
    EXPECT_EQ(ads.FailedLoads(), 0);
    EXPECT_TRUE(Logged("Rewarded ad loaded"));
}

TEST_F(SDK_AdMediationTest, RetryDelayNeverOverflows) {
    struct Case {
        int failures;
        float delay;
    };
    // The delay is 2 to the power of the failures, capped by the second argument: 3 gives 8, 6
    // gives 64, and 7 gives 64 where doubling would give 128. From 31 on the power no longer fits
    // a signed 32-bit int, so the cap has to hold without computing it as one.
    const Case cases[] = {{1, 2}, {3, 8}, {6, 64}, {7, 64}, {31, 64}, {64, 64}, {1000, 64}, {std::numeric_limits<int>::max(), 64}};
    for (const Case& c : cases) EXPECT_EQ(SDK_AdMediation::RetryDelay(c.failures, 64), c.delay) << c.failures;
}

TEST_F(SDK_AdMediationTest, RewardEarnedPaysOnceEvenWhenReportedTwiceAndHiddenAfter) {
    sdk.Loaded();
    Request(RewardAdName::RewardAd_UpgradeFurniture_, {7, "Left__LEVEL_2"});
    EXPECT_EQ(sdk.shows, 1);
    sdk.listener.onDisplayed();
    // The first reward report settles the request and drops its callback, so the repeat and the
    // hidden report that follow cannot pay or close it again.
    sdk.listener.onReceivedReward();
    sdk.listener.onReceivedReward();
    sdk.listener.onHidden();
    EXPECT_EQ(outcomes, std::vector<AdState>{AdState::PlayComplete});
    EXPECT_FALSE(ads.HasPendingRequest());
    // RewardAdStart before the show, RewardAdSuccess once, with the furniture button's item.
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0]._Name, "RewardAdStart");
    EXPECT_EQ(analytics[1]._Name, "RewardAdSuccess");
    for (auto& e : analytics) {
        EXPECT_EQ(e._Parameters.at("Place"), "RewardAd_UpgradeFurniture_");
        EXPECT_EQ(e._Parameters.at("Level"), "0007");
        EXPECT_EQ(e._Parameters.at("Item"), "Left__LEVEL_2");
    }
    // Hidden loads the next advertisement.
    EXPECT_EQ(sdk.loadTimes.size(), 2u);
}

TEST_F(SDK_AdMediationTest, ClosedBeforeTheRewardOrFailingToDisplayIsCloseEarlyOnceAndReloads) {
    struct Case {
        const char* name;
        std::function<void(ScriptedSdk&)> end;
        const char* log;
    };
    const Case cases[] = {
        {"hidden", [](ScriptedSdk& s) { s.listener.onHidden(); }, "Rewarded ad dismissed"},
        {"display failed", [](ScriptedSdk& s) { s.listener.onDisplayFailed(-23); },
         "Rewarded ad failed to display with error code: -23"},
    };
    for (const Case& c : cases) {
        // Both cases run on the same adapter, so what the first one recorded is cleared before the
        // second.
        outcomes.clear();
        analytics.clear();
        sdk.Loaded();
        Request();
        // Counted after the request, so only loads caused by the ending are compared. The check
        // below asks for more rather than exactly one more, since the stray second report may
        // start a load too.
        const std::size_t loads = sdk.loadTimes.size();
        c.end(sdk);
        c.end(sdk); // a stray second report reaches nobody
        EXPECT_EQ(outcomes, std::vector<AdState>{AdState::CloseEarly}) << c.name;
        EXPECT_TRUE(Logged(c.log)) << c.name;
        EXPECT_GT(sdk.loadTimes.size(), loads) << c.name << ": no next advertisement loaded";
        // Only RewardAdStart is left: an advertisement that ends early sends no RewardAdSuccess.
        ASSERT_EQ(analytics.size(), 1u) << c.name;
        EXPECT_EQ(analytics[0]._Parameters.at("Item"), "RewardAd_GetDayCompleteCoin_") << "an empty item sends the place";
    }
}

TEST_F(SDK_AdMediationTest, PausesWhileDisplayedAndResumesTimeAndMusic) {
    // A known volume above 0, so that both the muting and the return to the old value can be seen.
    audio.SetMusicVolume(1);
    sdk.Loaded();
    Request();
    sdk.listener.onDisplayed();
    EXPECT_EQ(time.TimeScale(), 0);
    EXPECT_EQ(audio.MusicVolume(), 0);
    EXPECT_TRUE(Logged("Rewarded ad displayed"));
    // Game time stands still behind the advertisement.
    const double before = time.TimeSinceStart();
    // The 60 frames do run, but with a time scale of 0 they add nothing to the scaled time.
    Seconds(1);
    EXPECT_EQ(time.TimeSinceStart(), before);
    // The reward alone resumes the game; no hidden report has come yet.
    sdk.listener.onReceivedReward();
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_EQ(audio.MusicVolume(), 1);

    // A display that fails resumes as well.
    sdk.Loaded();
    Request();
    sdk.listener.onDisplayed();
    sdk.listener.onDisplayFailed(-1);
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_EQ(audio.MusicVolume(), 1);
}

TEST_F(SDK_AdMediationTest, TheLastRequesterHearsTheOutcome) {
    sdk.Loaded();
    std::vector<AdState> first;
    ads.M_PlayRewardAd(RewardAdName::RewardAd_UnlockNewObject_, {3, "4_2_1"}, [&](AdState s) { first.push_back(s); });
    // The first show cleared the flag. Without setting it again the second request would end as
    // CloseEarly at once, as if no advertisement were there.
    sdk.ready = true; // a second advertisement is waiting as well
    Request();
    sdk.listener.onReceivedReward();
    // The replaced requester is told nothing at all, not even CloseEarly, so a caller cannot count
    // on an answer once another request follows.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(outcomes, std::vector<AdState>{AdState::PlayComplete});
}

TEST_F(SDK_AdMediationTest, AnAdvertisementGoneBeforeTheShowReportsCloseEarlyInsteadOfHanging) {
    // Nothing loaded when the request arrives (Module_Ads normally refuses it first).
    Request();
    EXPECT_EQ(sdk.shows, 0);
    // The answer comes within the call itself; waiting for an SDK report would leave the caller
    // stuck, since no show was started.
    EXPECT_EQ(outcomes, std::vector<AdState>{AdState::CloseEarly});
    EXPECT_FALSE(ads.HasPendingRequest());
}

TEST_F(SDK_AdMediationTest, ConsentChoiceIsSavedUnderTheKitsKey) {
    EXPECT_TRUE(ads.M_ShowGDPRButton());
    sdk.consentApplies = false;
    EXPECT_FALSE(ads.M_ShowGDPRButton());
    EXPECT_FALSE(store.HasKey(SDK_AdMediation::kConsentKey)) << "nothing is saved before the dialog opens";
    ads.M_OpenGDPR();
    ASSERT_TRUE(sdk.consentChoice);
    sdk.consentChoice(false);
    // The fallback of 99 is neither of the saved values, so a key that was not written cannot pass
    // for a refusal.
    EXPECT_EQ(store.GetInt(SDK_AdMediation::kConsentKey, 99), 0);
    // The dialog can be opened again, and the new choice replaces the saved one.
    ads.M_OpenGDPR();
    sdk.consentChoice(true);
    EXPECT_EQ(store.GetInt(SDK_AdMediation::kConsentKey, 99), 1);
    EXPECT_EQ(ads.ConsentChoice(), 1);
}

TEST_F(SDK_AdMediationTest, RefusesAnAdUnitThatIsNotSixteenHexCharacters) {
    // The cases isolate length and alphabet: empty, 15 characters, 16 with one that is not
    // hexadecimal, and 17.
    for (const char* bad : {"", "3f9a1c07b2e4d65", "3f9a1c07b2e4d65z", "3f9a1c07b2e4d6581"}) {
        SDK_AdMediationSettings s;
        s.RewardedAdUnitId = bad;
        // The extra parentheses keep the macro from splitting its argument at the commas, because
        // braces do not protect them from the preprocessor.
        EXPECT_THROW((SDK_AdMediation{sdk, s, bus, scheduler, time, audio, prefs, trace, log}), std::invalid_argument) << bad;
    }
}
} // namespace
} // namespace atelier
