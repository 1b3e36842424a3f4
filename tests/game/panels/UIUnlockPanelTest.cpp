/*
 * Tests the panel that offers a new object after a level: how the object is shown, how it is won
 * by watching an advertisement or passed by, and what follows. The fixture records the panel's
 * requests from the bus, and the tests then play the outside services by calling the callbacks
 * kept in those events. A watched advertisement leads to the store, and the unlock is completed
 * only when the store's close callback runs. Each way out of the panel ends in one flow event,
 * chosen from the saved level counters.
 */
#include "UnlockPanelsTestKit.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/panels/UIStorePanelData.hpp"
#include "game/presentation/tools/UiModelGraphic.hpp"
#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_BigLevelEnd.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"

#include <functional>

namespace atelier {
namespace {
class UIUnlockPanelTest : public paneltest::UnlockPanelsFixture {
protected:
    UIUnlockPanelTest() {
        // The whole event is kept, not just its name, because tests answer the request later
        // through m_Callback, even several times.
        subs += bus.Subscribe<Event_SDK_OpenRewardAd>([this](const Event_SDK_OpenRewardAd& e) { rewardAds.push_back(e); });
        subs += bus.Subscribe<Event_SDK_OpenInterstitialAd>([this](const Event_SDK_OpenInterstitialAd& e) { interstitials.push_back(e.m_Name); });
        subs += bus.Subscribe<Event_UI_OpenStorePanel>([this](const Event_UI_OpenStorePanel& e) { stores.push_back(e.m_single); });
        subs += bus.Subscribe<Event_BigLevelEnd>([this](const Event_BigLevelEnd& e) { flow.push_back("BigLevelEnd " + std::to_string(e.m_BigLevel)); });
        subs += bus.Subscribe<Event_1Of3>([this](const Event_1Of3&) { flow.push_back("1Of3"); });
        // Any other state change is recorded as "other", so an unexpected one breaks the
        // comparisons of flow.
        subs += bus.Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) {
            flow.push_back(e._GameStateChange == GameStateChange::NextLevelPart1 ? "NextLevelPart1" : "other");
        });
        // With these two counters neither a day's end nor the lottery is due, so tests that don't
        // change them expect NextLevelPart1.
        save.Level() = 5;
        save.ShowLevel() = 2;
    }
    UIUnlockPanel& Open() {
        UIUnlockPanelData data;
        // A marker name, which lets a test tell the picture passed in here from one the panel
        // picked itself.
        data.m_UnlockSprite.name = "Offered";
        auto& p = panels.Open<UIUnlockPanel>(PanelLayer::PopUp, data);
        // One frame runs before the panel is handed back, so the timings in the tests start just
        // after it.
        Frame();
        return p;
    }

    DisposableBag subs;
    std::vector<Event_SDK_OpenRewardAd> rewardAds;
    std::vector<InterstitialAdName> interstitials;
    std::vector<SingleUnlockObj> stores;
    std::vector<std::string> flow;
};

struct OfferCase {
    int index;          // position on the progress bar
    bool tool;          // a turning 3D model with its name
    const char* title;
    const char* name;   // the tool's name image, or empty
};
class UIUnlockPanelOfferTest : public UIUnlockPanelTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(UIUnlockPanelOfferTest, AToolTurnsAsItsModelWithItsNameOthersShowTheirPicture) {
    const OfferCase c = GetParam();
    save.M_IndexOfUnlockObjWithProgressBar() = c.index;
    auto& p = Open();
    EXPECT_EQ(p.Title().GetSprite().name, c.title);
    EXPECT_EQ(sounds.front(), UIUnlockPanel::OpenSound);
    // Long enough for the reveal to finish, so the nodes are checked in their final state.
    Seconds(3);
    EXPECT_EQ(p.Img_Name().GetNode().ActiveSelf(), c.tool);
    // Exactly one of the name image and the flat picture is shown, never both.
    EXPECT_EQ(p.Img_NewObj().GetNode().ActiveSelf(), !c.tool);
    if (!c.tool) {
        EXPECT_EQ(p.Model(), nullptr);
        EXPECT_EQ(p.Img_NewObj().GetSprite().name, "Offered");
        return;
    }
    EXPECT_EQ(p.Img_Name().GetSprite().name, c.name);
    // Fatal, because the model is dereferenced on the next line.
    ASSERT_NE(p.Model(), nullptr);
    Node& model = *p.Model();
    EXPECT_EQ(model.Name(), "Paint_-2");
    EXPECT_EQ(model.Parent(), &p.Point_3dNewObj());
    EXPECT_NEAR(glm::distance(model.LocalPosition(), Vec3(0, -0.05f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(model.LocalScale().x, 0.9f, 1e-5f);
    // Walks the model's whole tree with an explicit stack. The layer belongs to each node
    // separately, so setting it on the root alone would leave the children on another layer and
    // fail here.
    std::vector<Node*> stack{&model};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        EXPECT_EQ(n->Layer(), UiRoot::UiLayer) << n->Name();
        for (const auto& ch : n->Children()) stack.push_back(ch.get());
    }
    // It turns one degree a frame about the anchor's own up axis.
    const Quat before = p.Point_3dNewObj().LocalRotation();
    Frames(10);
    // The inverse of the old rotation times the new one leaves just the turn made in between,
    // expressed in the anchor's own axes: 10 frames at one degree give 10 degrees.
    const Quat turn = glm::inverse(before) * p.Point_3dNewObj().LocalRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 10.0f, 0.01f);
    // The absolute value accepts either direction of turning; only the axis is fixed.
    EXPECT_NEAR(std::abs(glm::axis(turn).y), 1.0f, 1e-4f);
    // And it is drawn on the canvas.
    UiDrawList list;
    // The triangle count is read after the draw list is built, since it reports on the last
    // drawing.
    panels.BuildDrawList(list);
    EXPECT_GT(p.Point_3dNewObj().GetComponent<UiModelGraphic>()->LastTriangleCount(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Offers, UIUnlockPanelOfferTest,
                         ::testing::Values(OfferCase{1, true, "NewTitle_4", "NewTools_2"}, OfferCase{2, false, "NewTitle_7", ""}));

TEST_F(UIUnlockPanelTest, PassingByIsOfferedOnly2_7SecondsAfterTheReveal) {
    auto& p = Open();
    Node& get = p.Btn_Get().GetNode();
    Node& lose = p.Btn_Lose().GetNode();
    EXPECT_FALSE(get.ActiveSelf());
    Seconds(0.7f);
    EXPECT_TRUE(get.ActiveSelf());
    Seconds(1.85f); // 2.55 s
    EXPECT_FALSE(lose.ActiveSelf());
    // A button that is not yet active can't be pressed, so the early refusal is tested as well as
    // the visibility.
    EXPECT_FALSE(panels.Press("Btn_Lose"));
    Seconds(0.25f); // 2.8 s
    EXPECT_TRUE(lose.ActiveSelf());
    // Leaves the button a moment after it appears before the press is expected to work.
    Seconds(0.1f);
    EXPECT_TRUE(panels.Press("Btn_Lose"));
    EXPECT_EQ(interstitials, std::vector<InterstitialAdName>{InterstitialAdName::InterstitialAd_UnlockNewObject_NO});
    EXPECT_FALSE(panels.IsOpen<UIUnlockPanel>());
    // Passing by still moves the bar on to the second object, although nothing was unlocked.
    EXPECT_EQ(save.M_IndexOfUnlockObjWithProgressBar().Value(), 2);
}

TEST_F(UIUnlockPanelTest, ClosingTheAdEarlyPassesTheObjectByAndTheFlowContinues) {
    Open();
    Seconds(1);
    ASSERT_TRUE(panels.Press("Btn_Get"));
    ASSERT_EQ(rewardAds.size(), 1u);
    EXPECT_EQ(rewardAds[0].m_Name, RewardAdName::RewardAd_UnlockNewObject_);
    // The request carries the saved level, 5, and the id of the object on offer.
    EXPECT_EQ(rewardAds[0].m_Info, (AdsEventInfo{5, "4_2_2"}));
    rewardAds[0].m_Callback(AdState::LoadFailed);
    EXPECT_TRUE(panels.IsOpen<UIUnlockPanel>()) << "no advertisement: nothing changes";
    EXPECT_TRUE(flow.empty());
    // The same request is answered again: a failed load leaves the callback usable, while closing
    // early ends the offer.
    rewardAds[0].m_Callback(AdState::CloseEarly);
    EXPECT_FALSE(panels.IsOpen<UIUnlockPanel>());
    EXPECT_EQ(flow, std::vector<std::string>{"NextLevelPart1"});
    EXPECT_EQ(save.M_ListOfUnlockObjOfTools().Value(), "4_1_1");
    EXPECT_EQ(unlockFacade.M_GetNowUnlockObjsWithProgressBarId(), "7_3") << "the next object is offered later";
    // Unchanged, whereas a watched advertisement turns it into "100".
    EXPECT_EQ(save.M_ListOfUnlockStatusWithProgressBar().Value(), "000");
    // A late outcome of the same request finds nothing to act on.
    rewardAds[0].m_Callback(AdState::PlayComplete);
    EXPECT_TRUE(stores.empty());
}

TEST_F(UIUnlockPanelTest, AWatchedAdSendsTheModelToTheStoreAndUnlocksWhenTheStoreCloses) {
    auto& p = Open();
    Seconds(1);
    ASSERT_TRUE(panels.Press("Btn_Get"));
    ASSERT_EQ(rewardAds.size(), 1u);
    rewardAds[0].m_Callback(AdState::PlayComplete);
    ASSERT_EQ(stores.size(), 1u);
    // Refers into stores, which stays valid because no further store event arrives in this test.
    const SingleUnlockObj& s = stores[0];
    EXPECT_EQ(s.m_UnlockId, "4_2_2");
    EXPECT_TRUE(s.m_Is3d);
    EXPECT_EQ(s.m_3d, &p.Point_3dNewObj());
    EXPECT_EQ(s.m_2d, &p.Img_NewObj().GetNode());
    EXPECT_FLOAT_EQ(s.m_Scale, 1.3f);
    EXPECT_TRUE(panels.IsOpen<UIUnlockPanel>()) << "it waits under the store";
    // Nothing may follow yet: the flow goes on only after the store has closed.
    EXPECT_TRUE(flow.empty());
    ASSERT_TRUE(s.m_StorePanelClose);
    // Plays the part of the store closing. This one call unlocks the object, closes the panel and
    // sends the flow event.
    s.m_StorePanelClose();
    EXPECT_FALSE(panels.IsOpen<UIUnlockPanel>());
    EXPECT_TRUE(p.unlockSuccess());
    EXPECT_EQ(flow, std::vector<std::string>{"NextLevelPart1"});
    // The new id is appended to the owned tools with a plus sign.
    EXPECT_EQ(save.M_ListOfUnlockObjOfTools().Value(), "4_1_1+4_2_2");
    EXPECT_EQ(save.M_ListOfUnlockStatusWithProgressBar().Value(), "100");
}

TEST_F(UIUnlockPanelTest, TheShowcaseThroughTheRealStoreReturnsTheModelForTheNextOffer) {
    // Added beside the fixture's own subscription, which still records the event; this one opens
    // the actual store panel in response.
    subs += bus.Subscribe<Event_UI_OpenStorePanel>([this](const Event_UI_OpenStorePanel& e) {
        UIStorePanelData data{e.m_single};
        panels.Open<UIStorePanel>(PanelLayer::PopUp, data);
    });
    auto& p = Open();
    Seconds(1);
    ASSERT_TRUE(panels.Press("Btn_Get"));
    rewardAds.at(0).m_Callback(AdState::PlayComplete);
    Frame();
    auto* store = panels.Get<UIStorePanel>();
    ASSERT_NE(store, nullptr);
    // The anchor node itself is moved under the store, not a copy of the model.
    EXPECT_EQ(p.Point_3dNewObj().Parent(), &store->FlyParent());
    // The store closes without any press, and that in turn closes the unlock panel waiting below
    // it.
    Seconds(3);
    EXPECT_FALSE(panels.IsOpen<UIStorePanel>());
    EXPECT_FALSE(panels.IsOpen<UIUnlockPanel>());
    EXPECT_EQ(save.M_ListOfUnlockObjOfTools().Value(), "4_1_1+4_2_2");
    // The next offer (a pearl) starts from the template again.
    Open();
    // p and store are read after their panels have closed, so this check needs the panel objects
    // to be kept between openings. The anchor must have left the store, or the next offer would
    // appear in the wrong place.
    EXPECT_NE(p.Point_3dNewObj().Parent(), &store->FlyParent());
    EXPECT_EQ(p.Model(), nullptr);
    EXPECT_EQ(p.Title().GetSprite().name, "NewTitle_7");
}

TEST_F(UIUnlockPanelTest, TheAdIndicatorSpinsUntilAnAdIsLoadedAndItsWatchEndsWithThePanel) {
    std::vector<std::function<void()>> watches;
    int stops = 0;
    subs += bus.Subscribe<Event_SDK_JudgeRewardAdState>([&](const Event_SDK_JudgeRewardAdState& e) { watches.push_back(e.m_callback); });
    subs += bus.Subscribe<Event_SDK_StopJudgeRewardAdState>([&](const Event_SDK_StopJudgeRewardAdState&) { ++stops; });
    auto& p = Open();
    ASSERT_EQ(watches.size(), 1u);
    Node& spinner = p.Img_AdsLoading().GetNode();
    const Quat before = spinner.LocalRotation();
    Frames(5);
    const Quat turned = glm::inverse(before) * spinner.LocalRotation();
    // 5 frames at 2 degrees each make 10 degrees. The angle has no sign, so the direction is read
    // from the axis on the next line.
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 10.0f, 0.01f);
    EXPECT_LT(glm::axis(turned).z, 0.0f) << "it turns clockwise, -2 degrees a frame";
    // Stands for the answer that an advertisement has loaded.
    watches[0]();
    Frames(2);
    EXPECT_EQ(p.Img_AdsLoading().GetSprite().name, UIUnlockPanel::AdLoadedSprite);
    // The spin is also undone, so the loaded picture stands upright instead of at the angle
    // reached so far.
    EXPECT_NEAR(glm::angle(spinner.LocalRotation()), 0.0f, 1e-5f);
    panels.Close<UIUnlockPanel>();
    EXPECT_EQ(stops, 0) << "nothing left to watch";

    // Closed before any advertisement loaded: the watch is stopped, and a late answer is ignored.
    Open();
    ASSERT_EQ(watches.size(), 2u);
    panels.Close<UIUnlockPanel>();
    EXPECT_EQ(stops, 1);
    // Answers the watch of the panel that has already closed; the next opening must still show its
    // loading picture.
    watches[1]();
    auto& again = Open();
    Frames(2);
    EXPECT_NE(again.Img_AdsLoading().GetSprite().name, UIUnlockPanel::AdLoadedSprite);
}

// showLevel comes before level here. Both are plain integers, so swapping them compiles and
// silently tests another case. The end of a day depends on showLevel and the lottery on level: {4,
// 17} gives the end of day 1, {2, 17} the lottery, and {2, 5} simply the next level.
struct FlowCase {
    int showLevel;
    int level;
    const char* expected;
};
class UIUnlockPanelFlowTest : public UIUnlockPanelTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(UIUnlockPanelFlowTest, AfterThePanelComesTheDaysEndTheLotteryOrTheNextLevel) {
    const FlowCase c = GetParam();
    save.ShowLevel() = c.showLevel;
    save.Level() = c.level;
    Open();
    // Passing by is possible only after 2.7 s. It is the shortest way out, as it needs neither an
    // advertisement nor the store.
    Seconds(3);
    ASSERT_TRUE(panels.Press("Btn_Lose"));
    EXPECT_EQ(flow, std::vector<std::string>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(Flow, UIUnlockPanelFlowTest,
                         ::testing::Values(FlowCase{4, 17, "BigLevelEnd 1"}, // the last level of day 1 wins over the lottery
                                           FlowCase{8, 9, "BigLevelEnd 2"},  //
                                           FlowCase{2, 17, "1Of3"},          // level 17: the first lottery
                                           FlowCase{2, 5, "NextLevelPart1"}));
} // namespace
} // namespace atelier
