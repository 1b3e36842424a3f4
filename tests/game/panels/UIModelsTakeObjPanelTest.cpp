/*
 * Runs the panel in which a reel of three items, one on offer and two decoys, drifts until the
 * player watches an advertisement and then spins to rest on the offer. The fixture records the
 * panel's events, and a test answers the advertisement through its stored callback. After the spin
 * the panel asks for the store, and the object is unlocked when the store's close callback is
 * called. Declining instead leaves it locked and sends the salesman off.
 */
#include "UnlockPanelsTestKit.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/panels/ModelsTakeObjUI.hpp"
#include "game/panels/UIModelsTakeObjPanel.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SalesmanOut.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"

#include <algorithm>

namespace atelier {
namespace {
class UIModelsTakeObjPanelTest : public paneltest::UnlockPanelsFixture {
protected:
    UIModelsTakeObjPanelTest() {
        panels.Register<UIModelsTakeObjPanel>([this] {
            return std::make_unique<UIModelsTakeObjPanel>(
                UIModelsTakeObjPanel::Services{bus, scheduler, tweens, cache, audio, random, levelFacade, unlockFacade});
        });
        subs += bus.Subscribe<Event_SDK_OpenRewardAd>([this](const Event_SDK_OpenRewardAd& e) { rewardAds.push_back(e); });
        subs += bus.Subscribe<Event_SDK_OpenInterstitialAd>([this](const Event_SDK_OpenInterstitialAd& e) { interstitials.push_back(e.m_Name); });
        subs += bus.Subscribe<Event_UI_OpenStorePanel>([this](const Event_UI_OpenStorePanel& e) { stores.push_back(e.m_single); });
        subs += bus.Subscribe<Event_SalesmanOut>([this](const Event_SalesmanOut&) { ++salesmanOut; });
        // At level 10, with this fixture's save, the object on offer is 4_3_3.
        save.Level() = 10;
    }
    UIModelsTakeObjPanel& Open() {
        auto& p = panels.Open<UIModelsTakeObjPanel>(PanelLayer::Common);
        Seconds(0.5f);
        return p;
    }
    // Presses Get and plays the advertisement to its end; runs until the store is asked for.
    void SpinToTheStore(UIModelsTakeObjPanel& p) {
        ASSERT_TRUE(panels.Press("Btn_Get"));
        ASSERT_FALSE(rewardAds.empty());
        rewardAds.back().m_Callback(AdState::PlayComplete);
        // The limit of 720 frames makes a reel that doesn't settle fail the check below instead of
        // hanging the run.
        for (int f = 0; f < 60 * 12 && !p.StoreRequested(); ++f) Frame();
        ASSERT_TRUE(p.StoreRequested());
    }

    DisposableBag subs;
    std::vector<Event_SDK_OpenRewardAd> rewardAds;
    std::vector<InterstitialAdName> interstitials;
    std::vector<SingleUnlockObj> stores;
    int salesmanOut = 0;
};

TEST(UIModelsTakeObjPanelBubbleTest, TheBubbleNamesTheKindOfObject) {
    // The number before the first underscore picks the wording here: 7 gives beads, 8 a sticker, 5
    // a dye and 6 a pattern. A tool such as 4_3_3 and an empty id get the plain question.
    const std::pair<const char*, const char*> cases[] = {{"7_3", "NEW BEADS ?"}, {"8_1", "NEW STICKER ?"}, {"5_2", "NEW DYE ?"},
                                                          {"6_4", "NEW PATTERN ?"}, {"4_3_3", "NEW ?"}, {"", "NEW ?"}};
    for (const auto& [id, text] : cases) EXPECT_EQ(UIModelsTakeObjPanel::BubbleText(id), text) << id;
}

TEST_F(UIModelsTakeObjPanelTest, ItShowsTheOfferAndItsDecoysAndTheWayOutComesAfter2_2Seconds) {
    // Opened directly rather than through the helper, whose half second of waiting would upset the
    // timings below.
    auto& p = panels.Open<UIModelsTakeObjPanel>(PanelLayer::Common);
    EXPECT_EQ(p.OfferedId(), "4_3_3");
    EXPECT_EQ(p.Text_Title().GetText(), "NEW ?");
    EXPECT_EQ(p.PictureOf(0).GetSprite().name, "工具_滚刷_3");
    // rfind with position 0 matches just at the start of the name, so npos means the name doesn't
    // begin with Shadow.
    for (int i : {1, 2}) EXPECT_EQ(p.PictureOf(i).GetSprite().name.rfind("Shadow", 0), std::string::npos) << "a decoy, not a shadow";
    // The reel drifts slowly: 0.5 units, 50 pixels a second.
    Frame();
    const float before = p.Item(0).GetNode().LocalPosition().y;
    Seconds(1);
    // Items move down, so the earlier y minus the later one is positive.
    EXPECT_NEAR(before - p.Item(0).GetNode().LocalPosition().y, 50.0f, 1.0f);
    // About 2.1 s have passed here and the way out is still hidden; 0.2 s later it must be there.
    Seconds(1.1f);
    EXPECT_FALSE(p.Btn_Lose().GetNode().ActiveSelf());
    Seconds(0.2f);
    ASSERT_TRUE(p.Btn_Lose().GetNode().ActiveSelf());
    // Past the bottom an item wraps round to one spacing above the item before it.
    Seconds(2);
    // Three items 132 apart make a loop of 396, the span from -132 to 264. Each item sits 132
    // above the one before it, unless it is the lowest: with items at 0, 132 and 264, item 0 lies
    // 264 below item 2.
    for (int i = 0; i < 3; ++i) {
        const float y = p.Item(i).GetNode().LocalPosition().y;
        EXPECT_GT(y, -132.0f);
        EXPECT_LT(y, 264.1f);
        const float above = p.Item((i + 2) % 3).GetNode().LocalPosition().y;
        EXPECT_NEAR(std::abs(y - above), y > above ? 132.0f : 264.0f, 1.5f);
    }
    ASSERT_TRUE(panels.Press("Btn_Lose"));
    EXPECT_EQ(interstitials, std::vector<InterstitialAdName>{InterstitialAdName::InterstitialAd_UnlockWithModelsTake_NO});
    // The salesman leaves at the press. The same count after the fade shows that closing the panel
    // doesn't send him a second time.
    EXPECT_EQ(salesmanOut, 1);
    EXPECT_EQ(save.M_ListOfUnlockObjOfTools().Value(), "4_1_1") << "passed by";
    EXPECT_FALSE(panels.Press("Btn_Lose")) << "input is off while it fades";
    Seconds(0.25f);
    EXPECT_FALSE(panels.IsOpen<UIModelsTakeObjPanel>());
    EXPECT_EQ(salesmanOut, 1);
}

TEST_F(UIModelsTakeObjPanelTest, ASpinAlwaysComesToRestOnTheObjectOnOffer) {
    // Every spin draws another spin time; none of them ends on a decoy.
    for (int spin = 0; spin < 6; ++spin) {
        auto& p = Open();
        SpinToTheStore(p);
        ASSERT_FALSE(stores.empty());
        // The store gets the reel item's own node here, not a copy as in the lottery.
        EXPECT_EQ(stores.back().m_2d, &p.Item(0).GetNode()) << "spin " << spin;
        EXPECT_EQ(p.m_NowChooseIndex().Value(), 0);
        EXPECT_TRUE(p.Item(0).m_IsTarget().Value());
        // The stop isn't exact: up to 40 below the centre, or a hair above it, still counts as
        // centred.
        const float y = p.Item(0).GetNode().LocalPosition().y;
        EXPECT_GT(y, -40.0f) << "it rests centred in the frame";
        EXPECT_LT(y, 1.0f);
        EXPECT_FALSE(p.CanvasGroup().Interactable()) << "nothing is pressed while the store shows it";
        // The panel is closed without the store's close callback, the step that unlocks the
        // object, so the next round can spin for the same one.
        panels.Close<UIModelsTakeObjPanel>();
    }
}

TEST_F(UIModelsTakeObjPanelTest, TheWonObjectIsUnlockedWhenTheStoreHandsBackAndTheReelTicksAsItSpins) {
    int ticks = 0;
    // Set before opening so that the idle drift is counted too. The comparison adds 1 for a tick
    // and 0 for other sounds.
    audio.SetPlayObserver([&](const AudioPlayRecord& r) { ticks += r.name == UIModelsTakeObjPanel::TickSound; });
    auto& p = Open();
    EXPECT_EQ(ticks, 0) << "the idle drift is silent";
    SpinToTheStore(p);
    EXPECT_GE(ticks, 3);
    const SingleUnlockObj s = stores.back();
    EXPECT_EQ(s.m_UnlockId, "4_3_3");
    EXPECT_FALSE(s.m_Is3d);
    EXPECT_FLOAT_EQ(s.m_Scale, 2.0f);
    ASSERT_TRUE(s.m_StorePanelClose);
    // Plays the store's part: this call unlocks the object, appends its id to the saved tools and
    // sends the salesman off, all before another frame runs.
    s.m_StorePanelClose();
    EXPECT_TRUE(p.unlockSuccess());
    EXPECT_EQ(salesmanOut, 1);
    EXPECT_EQ(save.M_ListOfUnlockObjOfTools().Value(), "4_1_1+4_3_3");
    Seconds(0.3f);
    EXPECT_FALSE(panels.IsOpen<UIModelsTakeObjPanel>());
}

TEST_F(UIModelsTakeObjPanelTest, AnAdClosedEarlyLeavesTheReelDriftingAndTheButtonsUsable) {
    auto& p = Open();
    ASSERT_TRUE(panels.Press("Btn_Get"));
    EXPECT_EQ(rewardAds.back().m_Name, RewardAdName::RewardAd_UnlockWithModelsTake_);
    EXPECT_EQ(rewardAds.back().m_Info, (AdsEventInfo{10, "4_3_3"}));
    EXPECT_FALSE(p.CanvasGroup().Interactable()) << "input off while the advertisement is asked for";
    // Both failures must give the input back, or the player would be stuck in front of a dead
    // panel. After the first one the reel is also checked to be at its idle speed, with no spin
    // under way.
    rewardAds.back().m_Callback(AdState::CloseEarly);
    EXPECT_TRUE(p.CanvasGroup().Interactable());
    EXPECT_FALSE(p.lotterying());
    EXPECT_FLOAT_EQ(p.Item(1).MoveVelocity(), UIModelsTakeObjPanel::IdleSpeed);
    ASSERT_TRUE(panels.Press("Btn_Get"));
    rewardAds.back().m_Callback(AdState::LoadFailed);
    EXPECT_TRUE(p.CanvasGroup().Interactable());
    EXPECT_TRUE(stores.empty());
}
} // namespace
} // namespace atelier
