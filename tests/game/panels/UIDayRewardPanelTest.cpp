/*
 * Checks the day reward panel from opening to closing, in frames stepped by hand. The fixture
 * listens on the event bus and keeps what the panel sends: advertisement requests, the
 * loaded-advertisement watch, coins and the choice of what comes next. A press goes through the
 * panel manager to the panel, the panel publishes an event, and the test then plays the other side
 * by calling the callback stored with that event. The records live in the fixture, so a test that
 * loops over cases has to clear those it compares before each pass.
 */
#include "../meta/UnlockTestKit.hpp"
#include "PanelTestKit.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/panels/UIDayRewardPanel.hpp"
#include "game/panels/UIDayRewardPanelData.hpp"
#include "game/presentation/effects/DayRewardAssets.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace atelier {
namespace {
// The test stands in for the advertising rules: it keeps the requests and answers them by hand.
class UIDayRewardPanelTest : public paneltest::PanelFixture {
protected:
    // The factory registered at the end runs when a panel is first needed, so the assets, the
    // configuration and the listeners are in place before a panel exists. The services it passes
    // on refer to fixture members, which are constructed before this body runs.
    UIDayRewardPanelTest() {
        RegisterDayRewardAssets(cache);
        configRead.Adopt(GameConfig{{{1, "1_1_1"}}, {{1, SingleLevel{}}}, {}, {}, {}});
        showIndex.Initialize();
        m_subs += bus.Subscribe<Event_SDK_OpenRewardAd>([this](const Event_SDK_OpenRewardAd& e) { rewardAds.push_back(e); });
        m_subs += bus.Subscribe<Event_SDK_JudgeRewardAdState>([this](const Event_SDK_JudgeRewardAdState& e) { watch = e.m_callback; });
        m_subs += bus.Subscribe<Event_SDK_StopJudgeRewardAdState>([this](const Event_SDK_StopJudgeRewardAdState&) { ++watchStops; });
        m_subs += bus.Subscribe<Event_SDK_OpenInterstitialAd>([this](const Event_SDK_OpenInterstitialAd& e) { interstitials.push_back(e.m_Name); });
        m_subs += bus.Subscribe<Event_CollectCoin>([this](const Event_CollectCoin& e) { collected.push_back(e); });
        m_subs += bus.Subscribe<Event_1Of3>([this](const Event_1Of3&) { road.push_back("1Of3"); });
        // Game state changes other than NextLevelPart1 are dropped. Both ways out of the panel
        // write to the one list, so comparing the whole list also proves that the other way was
        // not taken.
        m_subs += bus.Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) {
            if (e._GameStateChange == GameStateChange::NextLevelPart1) road.push_back("NextLevelPart1");
        });
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
        panels.Register<UIDayRewardPanel>([this] {
            return std::make_unique<UIDayRewardPanel>(
                UIDayRewardPanel::Services{bus, scheduler, tweens, cache, audio, levelFacade, special, showIndex});
        });
    }
    // Runs one frame after opening, which the timing test avoids by calling the panel manager
    // itself. The data is a std::any so that a test can also pass an empty or wrongly typed
    // record.
    UIDayRewardPanel& Open(std::any data = UIDayRewardPanelData{3}) {
        auto& p = panels.Open<UIDayRewardPanel>(PanelLayer::PopUp, std::move(data));
        Frame();
        return p;
    }
    // Opened and fully revealed.
    UIDayRewardPanel& Revealed() {
        auto& p = Open();
        // 180 frames, past the 2.7 s after which Btn_Continue appears, so both buttons can be
        // pressed.
        Seconds(3);
        return p;
    }
    bool IsOpen() const { return panels.IsOpen<UIDayRewardPanel>(); }
    // Degrees turned from `from` to `to` about `axis` (in the node's own frame); NaN for another axis.
    static float TurnedBy(const Quat& from, const Quat& to, Vec3 axis) {
        // Since to = from * d, d is the turn as seen in the node's own frame, whatever way the
        // node was facing before.
        const Quat d = glm::inverse(from) * to;
        const float deg = glm::degrees(glm::angle(d));
        // A turn of almost nothing has no meaningful axis, so it is answered before the axis is
        // looked at.
        if (deg < 1e-3f) return 0;
        const float along = glm::dot(glm::axis(d), axis);
        // The dot product is 1 along the axis and -1 against it, which gives the angle its sign:
        // 10 degrees about -z, asked about +z, comes back as -10. A NaN fails every EXPECT_NEAR,
        // so a turn about the wrong axis cannot pass.
        return std::abs(std::abs(along) - 1) < 1e-3f ? deg * along : std::nanf("");
    }

    // Comes first because the members below are built from its save, logger and facade, and
    // members are constructed in the order of their declaration.
    unlock_test::UnlockKit kit;
    Module_DataInGame inGame{*kit.save};
    GameConfigRead configRead{cache, kit.logger};
    LevelFacade levelFacade{*kit.save, inGame, configRead};
    Module_SpecialEvent special{levelFacade, kit.facade};
    LevelShowIndex showIndex{*kit.save};
    SilentAudioPlayer audio{cache, time, kit.logger};
    DisposableBag m_subs;
    std::vector<Event_SDK_OpenRewardAd> rewardAds;
    // Holds the callback of the latest watch and is empty until the panel asks for one.
    std::function<void()> watch;
    int watchStops = 0;
    std::vector<InterstitialAdName> interstitials;
    std::vector<Event_CollectCoin> collected;
    std::vector<std::string> road;
    std::vector<std::string> sounds;
};

// Closing the advertisement early forfeits the coins but still moves on to the next level, while a
// failed load keeps the panel open for another try.
TEST_F(UIDayRewardPanelTest, DayThreeOffersFourHundredFiftyCoinsPaidOnlyForAWatchedAdvertisement) {
    struct Case {
        AdState outcome;
        bool paid;
        bool goesOn;
    };
    for (const Case c : {Case{AdState::PlayComplete, true, true}, Case{AdState::CloseEarly, false, true},
                         Case{AdState::LoadFailed, false, false}}) {
        SCOPED_TRACE(std::string(ToString(c.outcome)));
        // Each pass expects exactly one request and at most one payment, so leftovers from the
        // pass before would break the counts.
        rewardAds.clear();
        collected.clear();
        road.clear();
        // Set before opening, because the request has to carry this level.
        kit.save->Level() = 12;
        auto& p = Revealed();
        EXPECT_EQ(p.Tex_Day().GetText(), "Day 3");
        EXPECT_EQ(p.Tex_Coin().GetText(), "450");

        ASSERT_TRUE(panels.Press("Btn_Get").Ok());
        ASSERT_EQ(rewardAds.size(), 1u);
        EXPECT_EQ(rewardAds[0].m_Name, RewardAdName::RewardAd_GetDayCompleteCoin_);
        EXPECT_EQ(rewardAds[0].m_Info.m_Level, 12);
        // While the advertisement plays, another press asks for nothing more, and the 3D jar and
        // glitter (drawn over every panel) are out of its way.
        p.Btn_Get().Click();
        EXPECT_EQ(rewardAds.size(), 1u);
        EXPECT_FALSE(p.CoinJar().ActiveSelf());
        EXPECT_FALSE(p.Effect_Coin().ActiveSelf());
        // The answer is handled inside this call: the checks below run without another frame.
        rewardAds[0].m_Callback(c.outcome);

        if (c.paid) {
            ASSERT_EQ(collected.size(), 1u);
            EXPECT_EQ(collected[0].m_GetCoin, 450);
            ASSERT_TRUE(collected[0].m_StartPos.has_value());
            EXPECT_EQ(*collected[0].m_StartPos, p.Img_CoinJar().GetNode().Position());
        } else {
            EXPECT_TRUE(collected.empty());
        }
        EXPECT_EQ(road, c.goesOn ? std::vector<std::string>{"NextLevelPart1"} : std::vector<std::string>{});
        EXPECT_EQ(IsOpen(), !c.goesOn);
        if (!c.goesOn) {
            EXPECT_TRUE(p.CoinJar().ActiveSelf());
            EXPECT_TRUE(p.Effect_Coin().ActiveSelf());
            // Nothing was shown: the player can ask again.
            ASSERT_TRUE(panels.Press("Btn_Get").Ok());
            EXPECT_EQ(rewardAds.size(), 2u);
            panels.Close<UIDayRewardPanel>();
        }
        // A late second answer of the same advertisement pays nothing more.
        rewardAds[0].m_Callback(AdState::PlayComplete);
        EXPECT_EQ(collected.size(), c.paid ? 1u : 0u);
    }
}

TEST_F(UIDayRewardPanelTest, RevealShowsTheJarFirstAndContinueOnly2Point7SecondsAfterShown) {
    // Opened without the usual extra frame, so that the reveal is seen at its very start, with the
    // group still at alpha 0.
    auto& p = panels.Open<UIDayRewardPanel>(PanelLayer::PopUp, UIDayRewardPanelData{1});
    EXPECT_EQ(sounds, std::vector<std::string>{UIDayRewardPanel::OpenSound});
    EXPECT_EQ(p.Tex_Coin().GetText(), "390");
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 0);
    // The jar model: under its anchor, shown by the UI camera over the panels.
    Node* jar = p.CoinJarModel();
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->Parent(), &p.CoinJar());
    EXPECT_EQ(jar->LocalScale(), Vec3(UIDayRewardPanel::JarScale));
    EXPECT_EQ(jar->LocalPosition(), Vec3(-16, -44, 0));
    std::vector<Renderer*> jarRenderers;
    jar->GetComponentsInChildren<Renderer>(jarRenderers, true);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(jarRenderers.empty());
    for (auto* r : jarRenderers) {
        EXPECT_EQ(r->GetNode().Layer(), UIDayRewardPanel::UiLayer);
        EXPECT_EQ(r->SortingLayer(), "UIForward");
    }
    Node* effect = p.CoinEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->LocalScale(), Vec3(UIDayRewardPanel::EffectScale));
    ASSERT_GT(effect->ChildCount(), 0u);
    for (const auto& child : effect->Children()) {
        EXPECT_EQ(child->Layer(), UIDayRewardPanel::UiLayer);
        EXPECT_EQ(child->GetComponent<ParticleRenderer>()->SortingLayer(), "UIForward");
    }

    struct Moment {
        float at;
        bool jarShown, titleShown, getShown, continueShown;
    };
    // The samples lie on both sides of each step: the jar appears between 0.05 and 0.15 s, the
    // title by 0.65 s, Btn_Get between 0.65 and 0.75 s, Btn_Continue between 2.65 and 2.75 s.
    const Moment moments[] = {{0.05f, false, false, false, false}, {0.15f, true, false, false, false},
                              {0.65f, true, true, false, false},   {0.75f, true, true, true, false},
                              {2.65f, true, true, true, false},    {2.75f, true, true, true, true}};
    float now = 0;
    for (const Moment& m : moments) {
        // Advances by the difference from the last sample. The steps are 3, 6, 30, 6, 114 and 6
        // frames, 165 in total, which is 2.75 s.
        Seconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(p.CoinJar().ActiveSelf(), m.jarShown);
        EXPECT_EQ(p.CoinTitle().ActiveSelf(), m.titleShown);
        EXPECT_EQ(p.Tex_Day().GetNode().ActiveSelf(), m.titleShown);
        EXPECT_EQ(p.Btn_Get().GetNode().ActiveSelf(), m.getShown);
        EXPECT_EQ(p.Btn_Continue().GetNode().ActiveSelf(), m.continueShown);
        if (!m.continueShown) {
            EXPECT_FALSE(panels.Press("Btn_Continue").Ok());
        }
    }
    // Gives the last animations time to end before the final alpha and scales are compared.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 1);
    EXPECT_NEAR(p.CoinJar().LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(p.Effect_Coin().LocalScale().x, UIDayRewardPanel::EffectShownScale, 1e-4f);

    // The jar and the light turn a degree a frame, the jar about its own up axis.
    const Quat jar0 = p.CoinJar().LocalRotation(), light0 = p.Img_Light().GetNode().LocalRotation();
    Frames(10);
    EXPECT_NEAR(TurnedBy(jar0, p.CoinJar().LocalRotation(), {0, 1, 0}), 10, 1e-2f);
    EXPECT_NEAR(TurnedBy(light0, p.Img_Light().GetNode().LocalRotation(), {0, 0, 1}), 10, 1e-2f);
}

TEST_F(UIDayRewardPanelTest, ContinueOpensTheLotteryWhenItIsDueElseTheNextLevelAndCloses) {
    struct Case {
        int level;
        const char* next;
    };
    // The level alone decides here: 17 leads to the lottery, 16 straight to the next level. Either
    // way an interstitial is requested and no coins are paid.
    for (const Case c : {Case{17, "1Of3"}, Case{16, "NextLevelPart1"}}) {
        SCOPED_TRACE(c.level);
        road.clear();
        interstitials.clear();
        sounds.clear();
        kit.save->Level() = c.level;
        Revealed();
        ASSERT_TRUE(panels.Press("Btn_Continue").Ok());
        EXPECT_EQ(road, std::vector<std::string>{c.next});
        EXPECT_EQ(interstitials, std::vector<InterstitialAdName>{InterstitialAdName::InterstitialAd_GetDayCompleteCoin_NO});
        // The opening sound is in the list too, so the click is looked for at its end.
        EXPECT_EQ(sounds.back(), UIDayRewardPanel::ClickSound);
        EXPECT_TRUE(collected.empty());
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(UIDayRewardPanelTest, AdIndicatorTurnsUntilAnAdvertisementIsLoadedAndTheWatchEndsWithThePanel) {
    auto& p = Revealed();
    Node& indicator = p.Img_AdsLoading().GetNode();
    EXPECT_EQ(p.Img_AdsLoading().GetSprite().name, UIDayRewardPanel::AdsLoadingSprite);
    const Quat before = indicator.LocalRotation();
    Frames(5);
    // Five frames give -10 degrees, so the indicator turns 2 degrees a frame, against the
    // direction of the light.
    EXPECT_NEAR(TurnedBy(before, indicator.LocalRotation(), {0, 0, 1}), -10, 1e-2f);
    // Calling an empty std::function would throw, so the test stops here if no watch was
    // requested.
    ASSERT_TRUE(watch);
    watch();
    EXPECT_EQ(p.Img_AdsLoading().GetSprite().name, UIDayRewardPanel::AdLoadedSprite);
    // Compared exactly: the loaded sign is put back upright, not merely stopped at the angle it
    // had reached.
    EXPECT_EQ(indicator.LocalRotation(), Quat(1, 0, 0, 0));
    Frames(5);
    EXPECT_EQ(indicator.LocalRotation(), Quat(1, 0, 0, 0));

    EXPECT_EQ(watchStops, 0);
    panels.Close<UIDayRewardPanel>();
    EXPECT_EQ(watchStops, 1);
    // The reopened panel waits again and has one jar and one glitter, not two.
    auto& again = Open();
    EXPECT_EQ(again.Img_AdsLoading().GetSprite().name, UIDayRewardPanel::AdsLoadingSprite);
    Frame();
    EXPECT_EQ(again.CoinJar().ChildCount(), 1u);
    EXPECT_EQ(again.Effect_Coin().ChildCount(), 1u);
}

TEST_F(UIDayRewardPanelTest, WithoutItsRecordShowsTheCurrentDayAndRefusesANonDay) {
    // Levels 1 to 4 belong to day 1, 5 to 8 to day 2 and 9 to 12 to day 3.
    kit.save->ShowLevel() = 9; // four levels a day: the ninth is on day 3
    auto& p = Open(std::any{});
    EXPECT_EQ(p.Tex_Day().GetText(), "Day 3");
    panels.Close<UIDayRewardPanel>();

    // Days count from 1. The refusal must also leave no half-opened panel behind, hence the check
    // after each throw.
    EXPECT_THROW(panels.Open<UIDayRewardPanel>(PanelLayer::PopUp, UIDayRewardPanelData{0}), std::invalid_argument);
    EXPECT_FALSE(IsOpen());
    // The number would be a valid day, but a bare int is not the panel's record. An empty any is
    // accepted, a wrong type is not.
    EXPECT_THROW(panels.Open<UIDayRewardPanel>(PanelLayer::PopUp, std::any{3}), std::invalid_argument);
    EXPECT_FALSE(IsOpen());
}
} // namespace
} // namespace atelier
