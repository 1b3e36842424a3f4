/*
 * Plays through the three-box lottery: the first box is free, the others cost a rewarded
 * advertisement, and the prize depends on how many boxes are open rather than on which one was
 * picked. The fixture records the events the panel publishes, and a test stands in for the
 * advertisement service by calling the callback stored with the request. Closing the panel, or
 * opening the third box, moves the game on and saves whether the object was unlocked or passed by.
 */
#include "UnlockPanelsTestKit.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/GiftBoxButton.hpp"
#include "game/panels/UILotteryPanel.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_OpenGiftBox.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"

namespace atelier {
namespace {
using OpenType = GiftBoxButton::OpenType;

class UILotteryPanelTest : public paneltest::UnlockPanelsFixture {
protected:
    UILotteryPanelTest() {
        panels.Register<UILotteryPanel>([this] {
            return std::make_unique<UILotteryPanel>(
                UILotteryPanel::Services{bus, scheduler, tweens, cache, audio, levelFacade, specialEvent, unlockFacade});
        });
        subs += bus.Subscribe<Event_SDK_OpenRewardAd>([this](const Event_SDK_OpenRewardAd& e) { rewardAds.push_back(e); });
        subs += bus.Subscribe<Event_SDK_OpenInterstitialAd>([this](const Event_SDK_OpenInterstitialAd& e) { interstitials.push_back(e.m_Name); });
        subs += bus.Subscribe<Event_UI_OpenStorePanel>([this](const Event_UI_OpenStorePanel& e) { stores.push_back(e.m_single); });
        subs += bus.Subscribe<Event_CollectCoin>([this](const Event_CollectCoin& e) { coins.push_back(e.m_GetCoin); });
        subs += bus.Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) { states.push_back(e._GameStateChange); });
        // Level 17 falls in the first lottery, with 300 coins in the free box. A test that wants
        // the second one raises the level before it opens the panel.
        save.Level() = 17;
    }
    UILotteryPanel& Open() {
        auto& p = panels.Open<UILotteryPanel>(PanelLayer::Common);
        // Gives the opening 0.3 s to play before a test presses anything.
        Seconds(0.3f);
        return p;
    }
    // Opens box i with a rewarded advertisement that plays to its end.
    void OpenWithAd(UILotteryPanel& p, int i) {
        // A failed ASSERT leaves just this helper, not the test that called it. The callback is
        // taken from the newest request, so earlier unanswered ones don't matter.
        ASSERT_TRUE(p.Box(i).M_View().m_ButtonOfStep2->Click());
        ASSERT_FALSE(rewardAds.empty());
        EXPECT_EQ(rewardAds.back().m_Name, RewardAdName::RewardAd_UnlockWith1Of3_);
        EXPECT_EQ(rewardAds.back().m_Info, (AdsEventInfo{save.Level().Value(), "6_6"}));
        rewardAds.back().m_Callback(AdState::PlayComplete);
    }

    DisposableBag subs;
    std::vector<Event_SDK_OpenRewardAd> rewardAds;
    std::vector<InterstitialAdName> interstitials;
    std::vector<SingleUnlockObj> stores;
    std::vector<int> coins;
    std::vector<GameStateChange> states;
};

// One row of the prize table: how many boxes are open, counting this one, which lottery it is, and
// the coins expected.
struct PrizeCase {
    int openCount, lotteryCount, coins;
};
class GiftBoxPrizeTest : public ::testing::TestWithParam<PrizeCase> {};
TEST_P(GiftBoxPrizeTest, TheFirstAndThirdBoxPayMoreWithEveryLotteryTheSecondPaysNoCoins) {
    const PrizeCase c = GetParam();
    EXPECT_EQ(GiftBoxButton::CoinPrize(c.openCount, c.lotteryCount), c.coins);
}
// The first box pays 300 and the third 450 in lottery 1; lottery 2 raises them to 400 and 600.
// Counts 0, 2 and 4 pay nothing, and a lottery number below 1 pays as the first: -4 still gives
// 300.
INSTANTIATE_TEST_SUITE_P(Prizes, GiftBoxPrizeTest,
                         ::testing::Values(PrizeCase{1, 1, 300}, PrizeCase{3, 1, 450}, PrizeCase{1, 2, 400}, PrizeCase{3, 2, 600},
                                           PrizeCase{2, 1, 0}, PrizeCase{0, 1, 0}, PrizeCase{4, 1, 0},
                                           PrizeCase{1, -4, 300}, PrizeCase{3, 0, 450}),
                         [](const ::testing::TestParamInfo<PrizeCase>& i) {
                             // Test names may hold only letters, digits and underscores, so a
                             // minus sign is not allowed. Adding 10 keeps the number positive:
                             // lottery -4 becomes Box1Of6.
                             return "Box" + std::to_string(i.param.openCount) + "Of" + std::to_string(i.param.lotteryCount + 10);
                         });

TEST_F(UILotteryPanelTest, TheFreeBoxPaysCoinsAndClosingThenPassesTheObjectBy) {
    auto& p = Open();
    EXPECT_FALSE(p.Btn_Close().GetNode().ActiveSelf()) << "no way out before a box is opened";
    EXPECT_FALSE(panels.Press("Btn_OpenAds"));
    ASSERT_TRUE(panels.Press("Btn_Open"));
    EXPECT_EQ(p.NowOpenBoxCount(), 1);
    EXPECT_EQ(p.Box(0).M_OpenType(), OpenType::Open);
    EXPECT_EQ(coins, std::vector<int>{300}) << "level 17: the first lottery";
    EXPECT_EQ(p.Box(0).M_View().m_TextOfGetCoinNum->GetText(), "300");
    EXPECT_TRUE(p.Box(0).M_View().m_ResultOfGetCoin->ActiveSelf());
    EXPECT_FALSE(p.Box(0).M_View().m_ResultOfGetObj->GetNode().ActiveSelf());
    // Once the free box is open, the two others swap their free button for the advertisement
    // button.
    for (int i : {1, 2}) {
        EXPECT_EQ(p.Box(i).M_OpenType(), OpenType::Close);
        EXPECT_FALSE(p.Box(i).M_View().m_ButtonOfStep1->GetNode().ActiveSelf()) << "only the first box is free";
        EXPECT_TRUE(p.Box(i).M_View().m_ButtonOfStep2->GetNode().ActiveSelf());
        EXPECT_TRUE(p.Box(i).IsWatchingAds());
    }
    EXPECT_TRUE(p.Btn_Close().GetNode().ActiveSelf());
    Frame();
    ASSERT_TRUE(panels.Press("Btn_Close"));
    EXPECT_EQ(interstitials, std::vector<InterstitialAdName>{InterstitialAdName::InterstitialAd_UnlockWith1Of3_NO});
    // The next state is published at the press itself, while the panel still has its closing to
    // play.
    EXPECT_EQ(states, std::vector<GameStateChange>{GameStateChange::NextLevelPart1});
    EXPECT_EQ(save.M_ListOfUnlockObjOfBrushTexture().Value(), "6_1+6_2") << "passed by";
    // The object's outcome is stored as 0 when it was passed by and as 1 when it was won, and just
    // a win adds 6_6 to the unlocked list.
    EXPECT_EQ(save.M_ListOfUnlockStatusWith1Of3().Value(), "0");
    Seconds(0.3f);
    EXPECT_FALSE(panels.IsOpen<UILotteryPanel>());
    EXPECT_TRUE(stores.empty());
}

TEST_F(UILotteryPanelTest, TheSecondBoxGivesTheObjectToTheStoreAndTheThirdClosesTheLotteryByItself) {
    save.Level() = 20;
    auto& p = Open();
    ASSERT_TRUE(panels.Press("Btn_Open"));
    // Box 2 is opened second, so it holds the object. Box 1, opened third below, pays the coins.
    OpenWithAd(p, 2);
    EXPECT_EQ(p.Box(2).M_OpenType(), OpenType::Open);
    EXPECT_FALSE(p.Box(2).M_View().m_ResultOfGetCoin->ActiveSelf());
    EXPECT_EQ(p.Box(2).M_View().m_ResultOfGetObj->GetSprite().name, "BrushTexture_6");
    // The store is asked for between 0.4 s and 0.55 s after the advertisement ends.
    Seconds(0.4f);
    EXPECT_TRUE(stores.empty()) << "the pop is seen first";
    Seconds(0.15f);
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0].m_UnlockId, "6_6");
    EXPECT_FALSE(stores[0].m_Is3d);
    EXPECT_FLOAT_EQ(stores[0].m_Scale, 2.0f);
    ASSERT_NE(stores[0].m_2d, nullptr);
    EXPECT_NE(stores[0].m_2d, &p.Box(2).M_View().m_ResultOfGetObj->GetNode()) << "the store gets a copy";
    // The copy hangs under the same parent as the original picture.
    EXPECT_EQ(stores[0].m_2d->Parent(), p.Box(2).M_View().m_ResultOfGetObj->GetNode().Parent());

    OpenWithAd(p, 1);
    EXPECT_EQ(coins, (std::vector<int>{400, 600})) << "level 20: the second lottery";
    // With all three boxes open nobody has to press close: the lottery still stands at 1.9 s and
    // has moved on by 2.0 s.
    Seconds(1.9f);
    EXPECT_TRUE(panels.IsOpen<UILotteryPanel>());
    EXPECT_TRUE(states.empty());
    Seconds(0.1f);
    EXPECT_EQ(states, std::vector<GameStateChange>{GameStateChange::NextLevelPart1});
    EXPECT_EQ(save.M_ListOfUnlockObjOfBrushTexture().Value(), "6_1+6_2+6_6");
    EXPECT_EQ(save.M_ListOfUnlockStatusWith1Of3().Value(), "1");
    Seconds(0.3f);
    EXPECT_FALSE(panels.IsOpen<UILotteryPanel>());
}

TEST_F(UILotteryPanelTest, AnAdClosedEarlyLeavesTheBoxClosedAndAChosenBoxIgnoresAnUnexpectedCount) {
    auto& p = Open();
    ASSERT_TRUE(panels.Press("Btn_Open"));
    ASSERT_TRUE(p.Box(1).M_View().m_ButtonOfStep2->Click());
    // One request is answered twice, with each of the two failures. Neither may open the box or
    // raise the count.
    rewardAds.back().m_Callback(AdState::CloseEarly);
    rewardAds.back().m_Callback(AdState::LoadFailed);
    EXPECT_EQ(p.Box(1).M_OpenType(), OpenType::Close);
    EXPECT_EQ(p.NowOpenBoxCount(), 1);

    // Opening the second box unlocks the object even though the third stays closed.
    OpenWithAd(p, 1);
    EXPECT_EQ(p.Box(1).M_OpenType(), OpenType::Open);
    // A box count of 5 is outside the lottery's three boxes, and the refresh must leave the closed
    // box as it is.
    p.Box(2).M_Refresh(5);
    EXPECT_EQ(p.Box(2).M_OpenType(), OpenType::Close);
    // The store request comes within 0.55 s, so this waits past it before closing.
    Seconds(0.6f);
    ASSERT_TRUE(panels.Press("Btn_Close"));
    EXPECT_EQ(save.M_ListOfUnlockObjOfBrushTexture().Value(), "6_1+6_2+6_6");
    EXPECT_EQ(save.M_ListOfUnlockStatusWith1Of3().Value(), "1");
    Seconds(0.3f);

    // The next lottery starts from three closed boxes.
    auto& again = Open();
    for (int i = 0; i < UILotteryPanel::BoxCount; ++i) {
        EXPECT_EQ(again.Box(i).M_OpenType(), OpenType::Close);
        EXPECT_TRUE(again.Box(i).M_View().m_ButtonOfStep1->GetNode().ActiveSelf());
    }
    EXPECT_EQ(again.NowOpenBoxCount(), 0);
}
} // namespace
} // namespace atelier
