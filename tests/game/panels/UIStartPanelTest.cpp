/*
 * Tests the start panel from its opening, through the customer's arrival, to the press that starts
 * a level or declines a VIP offer. The fixture turns each event and sound it observes into a short
 * word in one shared log, so a test can compare both what was sent and in which order.
 * Advertisements are played by the tests: the fixture keeps the callbacks the panel sends out, and
 * a test calls them with the result it wants. The usual path is Open, then Arrive, then enough
 * time for the buttons to appear, then a press. The last test lets the UI direction drive the
 * panel through game state events instead.
 */
#include "game/panels/UIStartPanel.hpp"
#include "game/direction/Module_UIActing.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/settings/Module_SceneIndex.hpp"
#include "game/types/events/Event_UI_ClsoeFurniturePanel.hpp"
#include "PanelTestKit.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Node.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_RemoveVip.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_MissionCustom.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"
#include "game/types/events/Event_ShowStartButton.hpp"
#include "game/types/events/Event_UI_OpenFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenSettingsPanel.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"

#include <functional>
#include <string>
#include <vector>

namespace atelier {
namespace {
// Where the fake main camera sees the customer's head.
const Vec2 kHeadOnScreen{300, 420};

class UIStartPanelTest : public paneltest::PanelFixture {
protected:
    UIStartPanelTest() {
        save.Initialize();
        GameConfig config;
        config.Characters = {{1, "1_1_1"}};
        SingleLevel level;
        level.CharacterIndex = 1;
        level.ClothIndex = 1;
        level.StepStr = "1";
        // All sixteen levels share one record, because the tests tell levels apart by their number
        // and not by their content.
        for (int i = 1; i <= 16; ++i)
            config.Levels[i] = level;
        config.VipLevels[1] = level;
        config.VipLevels[2] = level;
        configRead.Adopt(config);
        days.Initialize();

        // Everything the panel sends, in order, as short words.
        audio.SetPlayObserver(
            [this](const AudioPlayRecord& r) { log.push_back("sound " + std::string(r.name)); });
        m_subs += bus.Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) {
            log.push_back(e._GameStateChange == GameStateChange::Start ? "Start" : "other state");
        });
        m_subs += bus.Subscribe<Event_SDK_MissionCustom>([this](const Event_SDK_MissionCustom& e) {
            // Level is read as text, since the leading zeros of a value such as 0010 would be lost
            // in a number.
            log.push_back(e._Name + " " + e._Parameters.at("Level").get<std::string>());
        });
        m_subs +=
            bus.Subscribe<Event_RemoveVip>([this](const Event_RemoveVip&) { log.push_back("RemoveVip"); });
        m_subs += bus.Subscribe<Event_SDK_OpenRewardAd>([this](const Event_SDK_OpenRewardAd& e) {
            log.push_back("reward " + std::to_string(e.m_Info.m_Level));
            EXPECT_EQ(e.m_Name, RewardAdName::RewardAd_EnterVipLevel_);
            // Kept instead of answered, so the test decides when the advertisement ends and with
            // which result: failed to load, closed early or watched to the end.
            adCallback = e.m_Callback;
        });
        m_subs += bus.Subscribe<Event_SDK_OpenInterstitialAd>([this](const Event_SDK_OpenInterstitialAd& e) {
            log.push_back("interstitial " + std::to_string(e.m_Info.m_Level));
            EXPECT_EQ(e.m_Name, InterstitialAdName::InterstitialAd_EnterVipLevel_NO);
        });
        m_subs += bus.Subscribe<Event_SDK_JudgeRewardAdState>([this](const Event_SDK_JudgeRewardAdState& e) {
            log.push_back("judge");
            // Kept in the same way: calling it later stands for the moment an advertisement has
            // loaded.
            loadedCallback = e.m_callback;
        });
        m_subs += bus.Subscribe<Event_SDK_StopJudgeRewardAdState>(
            [this](const Event_SDK_StopJudgeRewardAdState&) { log.push_back("stop judge"); });
        m_subs += bus.Subscribe<Event_UI_OpenStorePanel>(
            [this](const Event_UI_OpenStorePanel& e) { log.push_back("store " + e.m_single.m_UnlockId); });
        m_subs += bus.Subscribe<Event_UI_OpenFurniturePanel>(
            [this](const Event_UI_OpenFurniturePanel&) { log.push_back("furniture"); });
        m_subs += bus.Subscribe<Event_UI_OpenSettingsPanel>(
            [this](const Event_UI_OpenSettingsPanel&) { log.push_back("settings"); });

        panels.Register<UIStartPanel>([this] {
            return std::make_unique<UIStartPanel>(UIStartPanel::Services{
                bus, scheduler, tweens, cache, audio, save, days, facade, inGame, [this](const Vec3& world) {
                    // Stands in for the main camera. It records the world point the panel asks
                    // about and gives the same screen point for any input, so the bubble's place
                    // can be checked without a 3D scene.
                    asked.push_back(world);
                    return kHeadOnScreen;
                }});
        });
    }

    // Opens the panel as the UI direction does for a customer: the level display only for a
    // normal one.
    UIStartPanel& Open(int level, bool vip = false) {
        // The saved levels and the VIP flag are set before the panel opens, so that the opening
        // already finds them. Both level numbers get the same value here, though they are stored
        // separately.
        save.Level() = level;
        save.ShowLevel() = level;
        inGame.IsVip() = vip;
        auto& p = panels.Open<UIStartPanel>(PanelLayer::Common);
        if (!vip) p.ShowLevel();
        Frame();
        return p;
    }
    // The customer has arrived.
    void Arrive() {
        // Cleared before the event is published, not after, so that what the panel sends during
        // the arrival itself, such as "judge", stays in the log.
        log.clear();
        bus.Publish(Event_ShowStartButton{});
    }
    // Full size is part of being shown, as the buttons grow in. Shown and Hidden are not
    // opposites: a button that is active but still growing is neither, so tests run time forward
    // before asking for Shown.
    static bool Shown(const Node& n) { return n.ActiveInHierarchy() && n.LocalScale().x > 0.999f; }
    // Looks at the node's own switch only, so a node does not count as hidden merely because a
    // parent is inactive.
    static bool Hidden(const Node& n) { return !n.ActiveSelf(); }
    std::string DotSprite(UIStartPanel& p, std::size_t i) {
        return p.Group().Child(i)->GetComponentInChildren<Image>(true)->GetSprite().name;
    }
    float SpinnerDegrees(UIStartPanel& p) { return p.Img_AdsLoading().GetNode().LocalEulerDegrees().z; }

    // The order matters here as well: inGame is built from save, facade from save, inGame and
    // configRead, and days from save, so these have to be declared after what they use.
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger logger;
    Module_DataSave save{prefs, readOnly, logger};
    Module_DataInGame inGame{save};
    GameConfigRead configRead{cache, logger};
    LevelFacade facade{save, inGame, configRead};
    LevelShowIndex days{save};
    SilentAudioPlayer audio{cache, time, logger};
    DisposableBag m_subs;
    std::vector<std::string> log;
    std::vector<Vec3> asked;
    // The latest callbacks the panel handed out. Both are empty until the panel has sent its
    // request, and calling an empty std::function throws, which is why tests assert on them before
    // the first call.
    std::function<void(AdState)> adCallback;
    std::function<void()> loadedCallback;
};

struct DayCase {
    // Each case has one entry, whose second number is how many levels a day has. With {1, 4}, show
    // level 10 comes after two full days of four, so it is the second level of day 3.
    std::map<int, int> table;
    int showLevel;
    std::string now, next;
    // dots is the number of levels in the day, and passed counts the marked ones including the
    // current level. For show level 13 with four levels a day, twelve are behind, so day 4 has one
    // marked dot.
    int dots, passed;
};

TEST_F(UIStartPanelTest, DayDisplayShowsTheDayItsDotsAndThePassedOnesAtEveryOpening) {
    // One panel through several openings: each starts from the dots the last one left.
    const DayCase cases[] = {
        {{{1, 4}}, 10, "3", "4", 4, 2}, // the second level of day 3
        {{{1, 4}}, 13, "4", "5", 4, 1}, // a new day: the marks of the last one are gone
        {{{1, 6}}, 6, "1", "2", 6, 6},  {{{1, 2}}, 3, "2", "3", 2, 1}, // fewer dots than before
        {{{1, 1}}, 5, "5", "6", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("show level " + std::to_string(c.showLevel));
        // The table has to be in place before Open, which builds the row of dots from it.
        days.SetDayTable(c.table);
        auto& p = Open(c.showLevel);
        Seconds(0.3f); // one frame per extra dot at most
        Node& group = p.Group();
        // The row holds one label at each end with the dots between them. Four dots give six
        // children: the current day at index 0, dots at 1 to 4 and the next day at 5.
        ASSERT_EQ(group.ChildCount(), static_cast<std::size_t>(c.dots + 2));
        EXPECT_EQ(p.Level_Now().GetText(), c.now);
        EXPECT_EQ(p.Level_Next().GetText(), c.next);
        EXPECT_EQ(group.Child(0)->FindDeep("Level_Now"), &p.Level_Now().GetNode());
        EXPECT_EQ(group.Child(static_cast<std::size_t>(c.dots + 1))->FindDeep("Level_Next"),
                  &p.Level_Next().GetNode());
        for (int i = 1; i <= c.dots; ++i)
            EXPECT_EQ(DotSprite(p, static_cast<std::size_t>(i)),
                      i <= c.passed ? UIStartPanel::PassedDotSprite : UIStartPanel::IdleDotSprite)
                << "dot " << i;
        // Laid out in a row, and the bar behind it as wide as the row.
        for (std::size_t i = 1; i < group.ChildCount(); ++i)
            EXPECT_LT(group.Child(i - 1)->LocalPosition().x, group.Child(i)->LocalPosition().x);
        const float rowWidth = group.GetComponent<RectTransform>()->Size().x;
        // A lower bound only: a row with four dots has to be wider than 160 units, whatever the
        // labels add.
        EXPECT_GT(rowWidth, static_cast<float>(c.dots) * 40.0f);
        EXPECT_FLOAT_EQ(p.Img_LevelBg().GetNode().GetComponent<RectTransform>()->Size().x, rowWidth);
        panels.Close<UIStartPanel>();
    }
}

TEST_F(UIStartPanelTest, LevelDisplayFadesInHalfASecondAfterShowLevel) {
    auto& p = Open(2);
    EXPECT_FLOAT_EQ(p.LevelCanvasGroup().Alpha(), 0);
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(p.LevelCanvasGroup().Alpha(), 0);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(p.LevelCanvasGroup().Alpha(), 1);
    // The next opening starts invisible again.
    panels.Close<UIStartPanel>();
    // A VIP opening, for which the helper does not call ShowLevel. The display reached full
    // opacity in the last opening, so it can only read 0 here if the new opening reset it. The
    // reference p is still used, as the closed panel is kept and opened again.
    Open(3, true);
    Seconds(1);
    EXPECT_FLOAT_EQ(p.LevelCanvasGroup().Alpha(), 0);
}

TEST_F(UIStartPanelTest, ArrivalShowsTheStartButtonAndTheOrderOverTheCustomersHead) {
    auto& p = Open(10);
    for (Node* n :
         {&p.Btn_Start().GetNode(), &p.Btn_VIP_Start().GetNode(), &p.Btn_VIP_Close().GetNode(), &p.Target()})
        EXPECT_TRUE(Hidden(*n)) << n->Name();
    // The button exists but is not shown yet, so a press before the customer arrives is refused.
    EXPECT_FALSE(panels.Press("Btn_Start").Ok());

    Arrive();
    Seconds(0.4f);
    EXPECT_TRUE(Shown(p.Btn_Start().GetNode()));
    EXPECT_TRUE(Shown(p.Target()));
    EXPECT_TRUE(Hidden(p.Btn_VIP_Start().GetNode()));
    EXPECT_TRUE(Hidden(p.Btn_VIP_Close().GetNode()));
    // The picture carries the level number, here 10. For a VIP customer the name is built from the
    // VIP level instead.
    EXPECT_EQ(p.Target().Child(1)->GetComponent<Image>()->GetSprite().name, "LevelTarget_10");
    // The bubble's foot is where the main camera sees the head.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), UIStartPanel::TargetWorldPoint);
    // The bubble's place on the canvas is turned back into screen coordinates, so it can be
    // compared with the point the camera gave.
    const Vec2 foot = panels.GetCanvas().WorldToScreen(p.Target().Position());
    EXPECT_NEAR(foot.x, kHeadOnScreen.x, 0.5f);
    EXPECT_NEAR(foot.y, kHeadOnScreen.y, 0.5f);
    EXPECT_EQ(log, std::vector<std::string>{}); // a normal customer needs no advertisement
}

TEST_F(UIStartPanelTest, SideButtonsSlideInOnEveryRevealAndStayInPlaceAfterwards) {
    auto& p = Open(1);
    Node& storeNode = p.Btn_Store().GetNode();
    Node& furnitureNode = p.Btn_Furniture().GetNode();
    const float store = p.startXPosWithStoreButton(), furniture = p.startXPosWithFurnitureButton();
    EXPECT_GT(store, 0); // store on the right, furniture on the left
    EXPECT_LT(furniture, 0);
    // Before the first arrival each button waits outwards from its resting place: the store
    // further right, the furniture button further left, both by buttonMoveDistance.
    EXPECT_FLOAT_EQ(storeNode.LocalPosition().x, store + p.buttonMoveDistance());
    EXPECT_FLOAT_EQ(furnitureNode.LocalPosition().x, furniture - p.buttonMoveDistance());

    Arrive();
    Seconds(0.15f);
    // Halfway through, both buttons are still more than one unit from their places, which shows
    // that they slide and do not jump.
    EXPECT_GT(storeNode.LocalPosition().x, store + 1);
    EXPECT_LT(furnitureNode.LocalPosition().x, furniture - 1);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(storeNode.LocalPosition().x, store);
    EXPECT_FLOAT_EQ(furnitureNode.LocalPosition().x, furniture);

    // A new opening and a new customer: the buttons are already in place and stay there.
    panels.Close<UIStartPanel>();
    Open(2);
    EXPECT_FLOAT_EQ(storeNode.LocalPosition().x, store);
    Arrive();
    // Checked on every frame, because a slide that ran a second time would also end in the right
    // place and a single check at the end would miss it.
    for (int i = 0; i < 20; ++i) {
        Frame();
        ASSERT_FLOAT_EQ(storeNode.LocalPosition().x, store);
        ASSERT_FLOAT_EQ(furnitureNode.LocalPosition().x, furniture);
    }
}

TEST_F(UIStartPanelTest, StartPublishesStartThenLevelStartWithThePaddedLevel) {
    // As the UI direction does: Start closes the panel while its button is still answering.
    m_subs += bus.Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) {
        // The fixture's own subscriber was added first, so "Start" is logged before this one
        // closes the panel.
        if (e._GameStateChange == GameStateChange::Start) panels.Close<UIStartPanel>();
    });
    Open(10);
    Arrive();
    Seconds(0.4f);
    ASSERT_TRUE(panels.Press("Btn_Start").Ok());
    // The close happens inside the publishing of Start, so "stop judge" falls between Start and
    // LevelStart. The panel still has to send LevelStart after it has been closed. Level 10 is
    // padded to four digits, 0010.
    EXPECT_EQ(log, (std::vector<std::string>{"sound 按钮_AudNor", "Start", "stop judge", "LevelStart 0010"}));
    EXPECT_FALSE(panels.IsOpen<UIStartPanel>());
}

struct SideButtonCase {
    const char* button;
    // The word expected in the log. The store's entry is "store " followed by the unlock id from
    // the event, so nothing after the space means that the button sent no id.
    const char* sent;
};
class UIStartPanelSideButtonTest : public UIStartPanelTest,
                                   public ::testing::WithParamInterface<SideButtonCase> {};

TEST_P(UIStartPanelSideButtonTest, PlaysTheClickAndAsksForItsPanel) {
    Open(1);
    Arrive();
    Seconds(0.4f);
    ASSERT_TRUE(panels.Press(GetParam().button).Ok());
    EXPECT_EQ(log, (std::vector<std::string>{"sound 按钮_AudNor", GetParam().sent}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, UIStartPanelSideButtonTest,
                         ::testing::Values(SideButtonCase{"Btn_Store", "store "},
                                           SideButtonCase{"Btn_Furniture", "furniture"},
                                           SideButtonCase{"Btn_Settings", "settings"}));

TEST_F(UIStartPanelTest, VipCustomerGetsTheOfferAtOnceAndTheCloseButtonTwoSecondsLater) {
    // Set apart from the level number 15, so that the picture name VipLevelTarget_2 proves which
    // of the two was used.
    save.VipLevel() = 2;
    auto& p = Open(15, true);
    Arrive();
    // Checked before time moves on: the question whether an advertisement is loaded goes out with
    // the arrival itself.
    EXPECT_EQ(log, std::vector<std::string>{"judge"});
    Seconds(0.4f);
    EXPECT_TRUE(Shown(p.Btn_VIP_Start().GetNode()));
    EXPECT_TRUE(Hidden(p.Btn_Start().GetNode()));
    EXPECT_EQ(p.Target().Child(1)->GetComponent<Image>()->GetSprite().name, "VipLevelTarget_2");
    Seconds(1.5f); // 1.9 s
    EXPECT_TRUE(Hidden(p.Btn_VIP_Close().GetNode()));
    Seconds(0.5f); // 2.4 s
    EXPECT_TRUE(Shown(p.Btn_VIP_Close().GetNode()));
    EXPECT_FLOAT_EQ(p.LevelCanvasGroup().Alpha(), 0);
}

TEST_F(UIStartPanelTest, AdBadgeTurnsUntilAnAdvertisementIsLoadedAndStopsWhenThePanelCloses) {
    auto& p = Open(15, true);
    Arrive();
    EXPECT_EQ(p.Img_AdsLoading().GetSprite().name, UIStartPanel::AdLoadingSprite);
    Frames(10);
    EXPECT_TRUE(p.IsLoadingTurning());
    EXPECT_NEAR(SpinnerDegrees(p), 11 * UIStartPanel::LoadingTurnPerFrame,
                0.05f); // at once and every frame since
    ASSERT_TRUE(loadedCallback);
    loadedCallback();
    EXPECT_FALSE(p.IsLoadingTurning());
    // The rotation without any turn. The icon for a loaded advertisement has to stand upright and
    // not at the angle where the spinner stopped.
    EXPECT_EQ(p.Img_AdsLoading().GetNode().LocalRotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(p.Img_AdsLoading().GetSprite().name, UIStartPanel::AdLoadedSprite);
    // More frames show that the turning has ended and was not merely set back to zero once.
    Frames(5);
    EXPECT_NEAR(SpinnerDegrees(p), 0, 1e-4f);

    // Closed while still waiting: the turning ends and the watch is called off.
    panels.Close<UIStartPanel>();
    Open(15, true);
    Arrive();
    Frames(3);
    // Removes the "judge" from the arrival, so that only what closing sends is left to compare.
    log.clear();
    panels.Close<UIStartPanel>();
    EXPECT_FALSE(p.IsLoadingTurning());
    EXPECT_EQ(log, std::vector<std::string>{"stop judge"});
}

struct DeclineCase {
    const char* name;
    // Chosen around the close button's appearance, about two seconds after the arrival: 0.5 s
    // declines before it is there, 2.5 s after.
    float after; // seconds after the arrival
    bool throughClose;
};
class UIStartPanelDeclineTest : public UIStartPanelTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(UIStartPanelDeclineTest, HidesTheOfferAndTheNextArrivalShowsTheStartButton) {
    const DeclineCase c = GetParam();
    auto& p = Open(15, true);
    Arrive();
    Seconds(c.after);
    log.clear();
    if (c.throughClose) {
        ASSERT_TRUE(panels.Press("Btn_VIP_Close").Ok());
        EXPECT_EQ(log, (std::vector<std::string>{"sound 按钮_AudNor", "interstitial 15", "RemoveVip"}));
    } else {
        ASSERT_TRUE(panels.Press("Btn_VIP_Start").Ok());
        ASSERT_TRUE(adCallback);
        // Closing the advertisement early counts as declining: the log gets RemoveVip and no
        // Start, just as with the close button, apart from the kind of advertisement.
        adCallback(AdState::CloseEarly);
        EXPECT_EQ(log, (std::vector<std::string>{"sound 按钮_AudNor", "reward 15", "RemoveVip"}));
    }
    EXPECT_FALSE(inGame.IsVip().Value());
    // Past the close button's own moment too: a declined offer never comes back.
    Seconds(3);
    for (Node* n :
         {&p.Btn_VIP_Start().GetNode(), &p.Btn_VIP_Close().GetNode(), &p.Target(), &p.Btn_Start().GetNode()})
        EXPECT_TRUE(Hidden(*n)) << n->Name();
    // The scale is checked besides the active switch, since a growing animation left running on
    // the inactive button would show only here.
    EXPECT_FLOAT_EQ(p.Btn_VIP_Close().GetNode().LocalScale().x, 0);

    // The next normal customer arrives.
    Arrive();
    Seconds(0.4f);
    EXPECT_TRUE(Shown(p.Btn_Start().GetNode()));
    EXPECT_TRUE(Hidden(p.Btn_VIP_Start().GetNode()));
    // The same opening now serves a normal customer, so the picture follows the level number 15
    // and no longer the VIP level.
    EXPECT_EQ(p.Target().Child(1)->GetComponent<Image>()->GetSprite().name, "LevelTarget_15");
    EXPECT_FLOAT_EQ(p.LevelCanvasGroup().Alpha(), 0);
    // Arrive emptied the log, so this shows that the second arrival does not ask about
    // advertisements again.
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, UIStartPanelDeclineTest,
                         ::testing::Values(DeclineCase{"CloseButton", 2.5f, true},
                                           DeclineCase{"AdClosedEarlyBeforeTheCloseButton", 0.5f, false},
                                           DeclineCase{"AdClosedEarlyAfterTheCloseButton", 2.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIStartPanelTest, VipAdvertisementWatchedStartsWithoutLevelStartAndAFailedLoadKeepsTheOffer) {
    auto& p = Open(21, true);
    Arrive();
    Seconds(2.5f);
    log.clear();
    ASSERT_TRUE(panels.Press("Btn_VIP_Start").Ok());
    // A failed load is not a refusal: no RemoveVip is sent, the VIP flag stays, and both offer
    // buttons remain for another try.
    adCallback(AdState::LoadFailed);
    EXPECT_EQ(log, (std::vector<std::string>{"sound 按钮_AudNor", "reward 21"}));
    EXPECT_TRUE(inGame.IsVip().Value());
    Frames(2);
    EXPECT_TRUE(Shown(p.Btn_VIP_Start().GetNode()));
    EXPECT_TRUE(Shown(p.Btn_VIP_Close().GetNode()));

    // Retried, and watched to the end: the level starts, with no click and no LevelStart of its own.
    log.clear();
    ASSERT_TRUE(panels.Press("Btn_VIP_Start").Ok());
    // Drops the click and the reward request of the second press, leaving only what the finished
    // advertisement causes.
    log.clear();
    adCallback(AdState::PlayComplete);
    EXPECT_EQ(log, std::vector<std::string>{"Start"});
    EXPECT_TRUE(inGame.IsVip().Value());
}

TEST_F(UIStartPanelTest, HiddenForTheFurnitureRoomItTakesNoTouchesUntilShownAgain) {
    auto& p = Open(3);
    Arrive();
    Seconds(0.4f);
    // Hiding fades the panel and stops its input without closing it, so the same opening can be
    // shown again with its buttons where they were.
    p.M_hidePanel();
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(p.MainCanvasGroup().Alpha(), 0);
    EXPECT_FALSE(panels.Press("Btn_Start").Ok());
    EXPECT_FALSE(panels.Press("Btn_Furniture").Ok());
    p.M_hide2ShowPanel();
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(p.MainCanvasGroup().Alpha(), 1);
    EXPECT_TRUE(panels.Press("Btn_Start").Ok());
}

// The UI direction opens the panel between levels; the day display is shown only for a normal customer.
TEST_F(UIStartPanelTest, TheUiDirectionOpensItBetweenLevelsWithTheDayDisplayOnlyForANormalCustomer) {
    Module_SceneIndex sceneIndex;
    Module_UIActing acting{bus, panels, scheduler, tweens, random, audio, save, sceneIndex, inGame, logger};
    panels.Register<UIBlackMaskPanel>([this] { return std::make_unique<UIBlackMaskPanel>(scheduler, tweens); });
    acting.Initialize();
    // Written by hand, since the UI direction opens the panel here and not the Open helper.
    save.Level() = 10;
    save.ShowLevel() = 10;

    bus.Publish(Event_GameStateChange{GameStateChange::InitMainScene});
    // Long enough for the opening and for the level display, which waits half a second before it
    // fades in.
    Seconds(1.2f);
    auto* p = panels.Get<UIStartPanel>();
    ASSERT_TRUE(p && p->IsOpen());
    EXPECT_FLOAT_EQ(p->LevelCanvasGroup().Alpha(), 1); // ShowLevel after the main scene starts

    // The furniture room hides the panel and gives it back.
    bus.Publish(Event_UI_OpenFurniturePanel{});
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(p->MainCanvasGroup().Alpha(), 0);
    bus.Publish(Event_UI_ClsoeFurniturePanel{});
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(p->MainCanvasGroup().Alpha(), 1);

    bus.Publish(Event_GameStateChange{GameStateChange::Start});
    // No time has passed since the event, so Start has to close the panel at once and not after a
    // fade.
    EXPECT_FALSE(p->IsOpen());
    // Set while the panel is closed and before the event that opens it, so that the direction
    // finds the flag when it decides whether to show the day display.
    inGame.IsVip() = true;
    bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart2});
    Seconds(1.2f);
    ASSERT_TRUE(p->IsOpen());
    EXPECT_FLOAT_EQ(p->LevelCanvasGroup().Alpha(), 0); // the VIP offer instead of the day

    bus.Publish(Event_GameStateChange{GameStateChange::Start});
    inGame.IsVip() = false;
    bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart2});
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(p->LevelCanvasGroup().Alpha(), 1);
    // Called while the bus and the panels that acting was given still exist: acting is a local,
    // and they belong to the fixture.
    acting.Dispose();
}
} // namespace
} // namespace atelier
