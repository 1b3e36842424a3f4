/*
 * Runs the success panel by stepping frames, from opening through the photo, the unlock card and
 * the claim button to the choice of the next screen. The fixture fills the save data and the level
 * and unlock tables, then subscribes to the bus so that payments, analytics, vibrations and chosen
 * screens land in plain lists and counters. Each test sets the saved counters before it opens the
 * panel, then advances time and reads the records. Lists are mostly compared whole, so an
 * unexpected extra event fails a test just as a lacking one does.
 */
#include "PanelTestKit.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/NullRenderBackend.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/panels/UISuccessPanel.hpp"
#include "game/presentation/Module_Screenshot.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_BigLevelEnd.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_SDK_MissionCustom.hpp"
#include "game/types/events/Event_UnlockObjScreen.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace atelier {
namespace {
// Two progress-bar objects, a lottery object, a one-step level for every level number.
class UISuccessPanelTest : public paneltest::PanelFixture {
protected:
    UISuccessPanelTest() {
        save.Initialize();
        GameConfig config;
        config.Characters = {{1, "1_1_1"}};
        SingleLevel level;
        level.CharacterIndex = 1;
        level.ClothIndex = 1;
        level.StepStr = "1";
        config.Levels[1] = level;
        config.VipLevels[1] = level;
        configRead.Adopt(config);
        UnlockObjConfigWithProgressBar bar;
        bar.m_SingleUnlockObjs[1] = SingleUnlockObjWithTransform{"4_2_2", Vec3(0), Vec3(0), Vec3(1)};
        bar.m_SingleUnlockObjs[2] = SingleUnlockObjWithTransform{"7_3", Vec3(0), Vec3(0), Vec3(1)};
        UnlockObjConfigWith1Of3 lottery;
        lottery.m_SingleUnlockObjs[1] = SingleUnlockObjWithOutTransform{"6_6"};
        // Adopted before unlockFacade.Initialize, so the facade starts with its tables already
        // filled; the middle table stays empty.
        unlockConfig.Adopt(bar, {}, lottery);
        unlockFacade.Initialize();
        days.Initialize();
        camera = &scene.CreateNode("ScreenshotCamera").AddComponent<Camera>();
        // Starts switched off, the same state the photo test expects to find again once the
        // picture is taken.
        camera->GetNode().SetActive(false);

        // startless is sticky: one payment that carries a start position turns it false for the
        // rest of the test, whatever follows.
        m_subs += bus.Subscribe<Event_CollectCoin>([this](const Event_CollectCoin& e) {
            paid.push_back(e.m_GetCoin);
            startless = startless && !e.m_StartPos;
        });
        m_subs += bus.Subscribe<Event_UnlockObjScreen>([this](const Event_UnlockObjScreen& e) {
            // A missing sprite is recorded as "none", so it shows up as a readable mismatch in the
            // comparison.
            next.push_back("Unlock:" + (e.m_Sprite ? e.m_Sprite->name : std::string("none")));
        });
        m_subs += bus.Subscribe<Event_BigLevelEnd>(
            [this](const Event_BigLevelEnd& e) { next.push_back(fmt::format("Day:{}", e.m_BigLevel)); });
        m_subs += bus.Subscribe<Event_1Of3>([this](const Event_1Of3&) { next.push_back("1Of3"); });
        // Other state changes are dropped, because next holds only the screens that can follow the
        // panel.
        m_subs += bus.Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) {
            if (e._GameStateChange == GameStateChange::NextLevelPart1) next.push_back("NextLevelPart1");
        });
        m_subs += bus.Subscribe<Event_SDK_MissionCustom>([this](const Event_SDK_MissionCustom& e) {
            // An event without a Level parameter is still recorded, with nothing after the colon.
            const auto it = e._Parameters.find("Level");
            analytics.push_back(e._Name + ":" + (it == e._Parameters.end() ? std::string() : it->second.get<std::string>()));
        });
        m_subs += bus.Subscribe<Event_PlayVibration>([this](const Event_PlayVibration& e) {
            if (e.m_HapticTypes == HapticTypes::LightImpact) ++vibrations;
        });
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });

        // The success panel opens this mask itself as the camera flash, so it has to be registered
        // as well.
        panels.Register<UIBlackMaskPanel>([this] { return std::make_unique<UIBlackMaskPanel>(scheduler, tweens); });
        // The factory runs later, when the panel is opened, and dereferences camera then; camera
        // must be set by that time.
        panels.Register<UISuccessPanel>([this] {
            return std::make_unique<UISuccessPanel>(UISuccessPanel::Services{
                bus, scheduler, tweens, cache, audio, log, screenshot, *camera, inGame, facade, days, unlockFacade, special});
        });
    }

    // The saved counters as the level just played left them.
    void At(int level, int showLevel, int percent, bool vip = false) {
        // Call this before opening the panel. Level and ShowLevel are separate counters and may
        // differ: the reward follows Level, the end of a day follows ShowLevel. The position on
        // the progress bar is left alone, so a test may set that before or after.
        save.Level() = level;
        save.ShowLevel() = showLevel;
        save.M_NowUnlockPercent() = percent;
        inGame.IsVip() = vip;
        save.VipLevel() = 1;
    }
    UISuccessPanel& Open() { return panels.Open<UISuccessPanel>(PanelLayer::Common); }
    // Opens, waits for the claim button, claims and waits for the next screen.
    UISuccessPanel& PlayThrough() {
        UISuccessPanel& p = Open();
        // The claim button appears at 2.7 s and needs another 0.2 s to reach full size, hence 2.9
        // s.
        Seconds(2.9f);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(panels.Press("Btn_Claim").Ok());
        Seconds(2.1f);
        return p;
    }

    // The order of these members matters: they are constructed from top to bottom, and many take
    // earlier ones as constructor arguments, such as prefs taking store and save taking prefs.
    // Moving one above its arguments would hand it an object not yet constructed.
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger log;
    Module_DataSave save{prefs, readOnly, log};
    Module_DataInGame inGame{save};
    GameConfigRead configRead{cache, log};
    LevelFacade facade{save, inGame, configRead};
    UnlockObjConfigRead unlockConfig{cache, log};
    Module_IdConvertResName names{random};
    UnlockObjFacade unlockFacade{save, unlockConfig, names, log};
    Module_SpecialEvent special{facade, unlockFacade};
    LevelShowIndex days{save};
    SilentAudioPlayer audio{cache, time, log};
    Scene scene{"MainScene", 1};
    // Null until the constructor adds the component to a node of scene.
    Camera* camera = nullptr;
    NullRenderBackend renderer{log};
    StepRegistry steps = StepRegistry::Filled();
    Module_Screenshot screenshot{renderer, facade, steps};

    DisposableBag m_subs;
    std::vector<int> paid;
    bool startless = true;
    std::vector<std::string> next;
    std::vector<std::string> analytics;
    std::vector<std::string> sounds;
    int vibrations = 0;
};

TEST_F(UISuccessPanelTest, NormalLevelPaysLevelTimesTenPlus120AndTheVipLevelAfterItTwice) {
    // Level 14 makes the next customer a VIP; the saved level stays 14 during her level.
    At(14, 14, 0);
    auto& p = PlayThrough();
    // 14 * 10 + 120 = 260, with no multiplier because this customer is not a VIP.
    EXPECT_EQ(inGame.SuccessCoin().Value(), 260);
    EXPECT_EQ(p.Text_Coin().GetText(), "260");
    EXPECT_TRUE(inGame.IsVip().Value()) << "the claim of level 14 decides on a VIP customer";
    EXPECT_EQ(paid, (std::vector<int>{260}));

    // Emptied so that the checks below see only what the second run records; startless is kept and
    // so covers both runs.
    paid.clear();
    next.clear();
    auto& again = PlayThrough();
    EXPECT_FLOAT_EQ(again.CoinMultiply(), 2.0f);
    // Twice the same 260. Had the saved level moved on to 15, the text would read 2 * 270 = 540.
    EXPECT_EQ(again.Text_Coin().GetText(), "520");
    EXPECT_EQ(paid, (std::vector<int>{520}));
    EXPECT_TRUE(startless) << "the coins fly from the panel's own amount";
    EXPECT_EQ(next, (std::vector<std::string>{"NextLevelPart1"}));
    EXPECT_FALSE(inGame.IsVip().Value());
}

TEST_F(UISuccessPanelTest, AmountFollowsLaterChangesOfTheBaseReward) {
    At(3, 3, 0, true);
    auto& p = Open();
    // Set after opening and read back without a frame in between, so the label has to follow the
    // value itself: 75 * 2 = 150.
    inGame.SuccessCoin() = 75;
    EXPECT_EQ(p.Text_Coin().GetText(), "150");
}

TEST_F(UISuccessPanelTest, VipLevelSkipsCardAnalyticsAndEveryCheck) {
    // The day ends and the bar would reach 100 %, yet the VIP level goes straight on.
    At(15, 4, 50, true);
    auto& p = Open();
    Seconds(2.9f);
    // On a normal level the card would be visible by now, as it already pulses at 2.1 s; here its
    // scale never left zero.
    EXPECT_FLOAT_EQ(p.Unlock().LocalScale().x, 0.0f);
    EXPECT_EQ(vibrations, 0);
    ASSERT_TRUE(panels.Press("Btn_Claim").Ok());
    Seconds(2.1f);
    EXPECT_TRUE(analytics.empty());
    EXPECT_EQ(next, (std::vector<std::string>{"NextLevelPart1"}));
    EXPECT_FALSE(p.IsOpen()) << "the panel closes itself after choosing";
}

TEST_F(UISuccessPanelTest, NormalLevelSendsLevelEndWithThePaddedLevel) {
    At(7, 7, 0);
    Open();
    // No frame has run yet, so the event is sent during opening and not on the claim.
    EXPECT_EQ(analytics, (std::vector<std::string>{"LevelEnd:0007"}));
}

struct NextCase {
    const char* name;
    // percent is the bar before this level's share is added. At 50 the bar completes and the
    // unlock screen wins even though shown level 4 ends a day; at 0 it gets only half way, and the
    // day's end is chosen instead.
    int level, showLevel, percent;
    std::vector<std::string> expected;
};
class UISuccessPanelNextTest : public UISuccessPanelTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(UISuccessPanelNextTest, ChoosesTheFirstScreenThatApplies) {
    const NextCase& c = GetParam();
    At(c.level, c.showLevel, c.percent);
    PlayThrough();
    // Comparing the whole list also proves that exactly one screen was chosen, not just that the
    // expected one came first.
    EXPECT_EQ(next, c.expected);
}

// Shown level 4 is the last of day 1, 20 the last of day 5; the lottery is due after 17 and 20.
INSTANTIATE_TEST_SUITE_P(
    Table, UISuccessPanelNextTest,
    ::testing::Values(NextCase{"UnlockBeforeDayEnd", 3, 4, 50, {"Unlock:工具_喷漆罐_2"}},
                      NextCase{"HalfWayGoesOn", 2, 2, 0, {"NextLevelPart1"}},
                      NextCase{"HalfWayDayEnd", 4, 4, 0, {"Day:1"}},
                      NextCase{"Lottery", 17, 17, 0, {"1Of3"}},
                      NextCase{"DayEndBeforeLottery", 20, 20, 0, {"Day:5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UISuccessPanelTest, UnlockCardFillsFromStartToEndWithThePictures) {
    At(3, 3, 50);
    auto& p = Open();
    Seconds(1.5f);
    // The bar starts at the saved 50 % (its first frame of growth already run).
    const int start = p.UnlockProcess().Value();
    // A small range instead of exactly 50, since the growth may already have advanced by a frame.
    EXPECT_GE(start, 50);
    EXPECT_LE(start, 52);
    EXPECT_EQ(p.Tex_UnlockProcess().GetText(), fmt::format("{}%", start));
    EXPECT_EQ(p.Img_Unlock().GetSprite().name, "Shadow_工具_喷漆罐_2");
    EXPECT_EQ(p.Img_UnlockSlider().GetSprite().name, "工具_喷漆罐_2");
    Seconds(0.6f);
    const int midway = p.UnlockProcess().Value();
    EXPECT_GT(midway, 50);
    EXPECT_LT(midway, 100);
    // The fill comes from the whole-number percentage, so the picture and the text cannot drift
    // apart.
    EXPECT_FLOAT_EQ(p.Img_UnlockSlider().FillAmount(), static_cast<float>(midway) / 100.0f);
    EXPECT_GT(p.Unlock().LocalScale().x, 1.0f) << "the card pulses while the bar grows";
    // 3.1 s after opening, by which time the growth and the pulse have both ended.
    Seconds(1.0f);
    EXPECT_EQ(p.Tex_UnlockProcess().GetText(), "100%");
    EXPECT_FLOAT_EQ(p.Img_UnlockSlider().FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(p.Unlock().LocalScale().x, 1.0f) << "the pulse settles";
    EXPECT_EQ(vibrations, UISuccessPanel::ProgressVibrations);
    // Counted over the entire fill: the sound plays once for the whole growth, not once for each
    // step.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), UISuccessPanel::ProgressSound), 1);
}

TEST_F(UISuccessPanelTest, NothingLeftToUnlockKeepsTheCardHiddenAndSkipsTheUnlockCheck) {
    // With index -1 no object is on offer. The saved 50 % would otherwise complete the bar and
    // lead to the unlock screen, so NextLevelPart1 below shows that the check was skipped.
    save.M_IndexOfUnlockObjWithProgressBar() = -1;
    At(3, 3, 50);
    auto& p = PlayThrough();
    EXPECT_FLOAT_EQ(p.Unlock().LocalScale().x, 0.0f);
    EXPECT_EQ(vibrations, 0);
    EXPECT_EQ(next, (std::vector<std::string>{"NextLevelPart1"}));
}

TEST_F(UISuccessPanelTest, ClaimTappedTwicePaysOnce) {
    At(2, 2, 0);
    auto& p = Open();
    Seconds(2.9f);
    ASSERT_TRUE(panels.Press("Btn_Claim").Ok());
    // The first press already makes the button unavailable, before any frame has run.
    EXPECT_FALSE(panels.Press("Btn_Claim").Ok());
    EXPECT_FALSE(p.Btn_Close().GetNode().ActiveSelf());
    Seconds(2.1f);
    // 2 * 10 + 120 = 140, recorded a single time.
    EXPECT_EQ(paid, (std::vector<int>{140}));
    EXPECT_EQ(next.size(), 1u);

    // The next level's panel can be claimed again.
    paid.clear();
    // Opening has to undo the block left by the first claim, or the press inside PlayThrough would
    // fail.
    PlayThrough();
    EXPECT_EQ(paid, (std::vector<int>{140}));
}

TEST_F(UISuccessPanelTest, ClaimButtonAppears2Point7SecondsAfterShown) {
    At(2, 2, 0);
    auto& p = Open();
    Node& claim = p.Btn_Claim().GetNode();
    // At 60 frames a second, 161 frames are about 2.68 s and 162 are exactly 2.7 s, so the button
    // must appear on the very next frame.
    Frames(161);
    EXPECT_FALSE(claim.ActiveSelf());
    EXPECT_FALSE(panels.Press("Btn_Claim").Ok());
    Frame();
    EXPECT_TRUE(claim.ActiveSelf());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(claim.LocalScale().x, 1.0f);
}

TEST_F(UISuccessPanelTest, PhotoTakenUnderTheFlash0Point7SecondsAfterOpening) {
    At(2, 2, 0);
    auto& p = Open();
    EXPECT_FLOAT_EQ(p.MainCanvasGroup().Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(p.Message().LocalScale().x, 0.0f);
    // The steps from here add up: one frame, 0.2 s, then 0.5 s less one frame make 0.7 s. The
    // picture is still empty at that point and is filled by the frame after it.
    Frame();
    EXPECT_TRUE(panels.IsOpen<UIBlackMaskPanel>()) << "the flash starts one frame after opening";
    EXPECT_EQ(panels.Get<UIBlackMaskPanel>()->Layer(), PanelLayer::Forward);
    Seconds(0.2f);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), UISuccessPanel::ShutterSound), 1);
    Seconds(0.5f - 1.0f / 60.0f);
    EXPECT_EQ(p.Picture().GetTexture(), nullptr);
    Frame();
    // Fatal, because the size checks below dereference the texture.
    ASSERT_NE(p.Picture().GetTexture(), nullptr);
    EXPECT_EQ(p.Picture().GetTexture()->Width(), UISuccessPanel::PhotoWidth);
    EXPECT_EQ(p.Picture().GetTexture()->Height(), UISuccessPanel::PhotoHeight);
    EXPECT_FALSE(camera->GetNode().ActiveSelf()) << "the photo camera is off again";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(p.MainCanvasGroup().Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(p.Message().LocalScale().x, 1.0f);
}
} // namespace
} // namespace atelier
