/*
 * Checks the furniture shop panel and its three buy buttons against a real save, configuration and
 * facade held in memory. A purchase runs from the button through the bus to the facade, which
 * raises the saved level, and the card then shows the new state. The fixture listens on the same
 * bus to count upgrades and to keep advertisement callbacks, which the tests call by hand. Time
 * moves in single frames, so the fades and the hiding after an upgrade can be checked almost to
 * the frame.
 */
#include "PanelTestKit.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Node.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/meta/furniture/FurnitureConfigRead.hpp"
#include "game/meta/furniture/FurnitureFacade.hpp"
#include "game/panels/BuyFurnitureButton.hpp"
#include "game/panels/UIFurniturePanel.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_UI_ClsoeFurniturePanel.hpp"
#include "game/types/events/Event_UpgradeFurnitureLevel.hpp"

#include <optional>
#include <string>
#include <vector>

namespace atelier {
namespace {
using ButtonType = BuyFurnitureButton::ButtonType;

// Levels are numbered from 1, so {300, 500} becomes level 1 at 300 and level 2 at 500. Template
// and slot are the same throughout, since these tests vary the price alone.
std::map<int, SingleFurniture> Prices(const std::vector<int>& prices) {
    std::map<int, SingleFurniture> list;
    for (std::size_t i = 0; i < prices.size(); ++i) list[static_cast<int>(i) + 1] = SingleFurniture{"Furniture_Plant", 0, prices[i]};
    return list;
}

class UIFurniturePanelTest : public paneltest::PanelFixture {
protected:
    // The save is initialized and the configuration adopted before the facade starts, because the
    // facade is built on both.
    UIFurniturePanelTest() {
        save.Initialize();
        // Left: five levels; Middle: 300 then 500; Right: a negative price.
        configRead.Adopt(FurnitureConfig{Prices({100, 200, 300, 400, 500}), Prices({300, 500}), Prices({-5})});
        facade.Initialize();
        m_subs += bus.Subscribe<Event_SDK_OpenRewardAd>([this](const Event_SDK_OpenRewardAd& e) { adRequests.push_back(e); });
        m_subs += bus.Subscribe<Event_SDK_JudgeRewardAdState>([this](const Event_SDK_JudgeRewardAdState& e) { watches.push_back(e.m_callback); });
        m_subs += bus.Subscribe<Event_UpgradeFurnitureLevel>([this](const Event_UpgradeFurnitureLevel& e) { upgrades.push_back(e.m_Location); });
        m_subs += bus.Subscribe<Event_UI_ClsoeFurniturePanel>([this](const Event_UI_ClsoeFurniturePanel&) { ++closes; });
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
        panels.Register<UIFurniturePanel>([this] {
            return std::make_unique<UIFurniturePanel>(UIFurniturePanel::Services{bus, scheduler, tweens, cache, audio, facade, save});
        });
    }
    // Runs before any member is destroyed, so the facade lets go while the bus and the save still
    // exist.
    ~UIFurniturePanelTest() override { facade.Dispose(); }

    UIFurniturePanel& Open() {
        auto& p = panels.Open<UIFurniturePanel>(PanelLayer::PopUp);
        Frame();
        return p;
    }
    static std::string SpriteOf(const Image* image) { return image->GetSprite().name; }

    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger log;
    Module_DataSave save{prefs, readOnly, log};
    FurnitureConfigRead configRead{cache, log};
    FurnitureFacade facade{bus, save, configRead, log};
    SilentAudioPlayer audio{cache, time, log};
    DisposableBag m_subs;
    std::vector<Event_SDK_OpenRewardAd> adRequests;
    // A list and not a single callback, because several cards can wait for an advertisement at the
    // same time.
    std::vector<std::function<void()>> watches;
    std::vector<FurnitureLocation> upgrades;
    std::vector<std::string> sounds;
    int closes = 0;
};

TEST_F(UIFurniturePanelTest, EachCardShowsItsGroupsStateFromTheSavedLevelAndCoins) {
    // Covers the edges of the choice: coins equal to the price are enough, a level past the last
    // entry (6 of 5) is the maximum, and a negative price means an advertisement however many
    // coins there are.
    const struct {
        const char* name;
        FurnitureLocation group;
        int level, coins;
        ButtonType type;
        const char* bg;
        const char* picture;
        const char* levelText;
        bool price, ads;
    } cases[] = {
        {"new player, affordable", FurnitureLocation::Left, 1, 100, ButtonType::UseCoin, "FurnitureBg_Money", "Furniture_Left_1", "LEVEL 1", true, false},
        {"five entries, saved level 6", FurnitureLocation::Left, 6, 9999, ButtonType::IsMax, "FurnitureBg_Max", "Furniture_Left_0", "MAX", false, false},
        {"300 with 250 coins", FurnitureLocation::Middle, 1, 250, ButtonType::UseAds, "FurnitureBg_Ads", "Furniture_Middle_1", "LEVEL 1", false, true},
        {"300 with 300 coins", FurnitureLocation::Middle, 1, 300, ButtonType::UseCoin, "FurnitureBg_Money", "Furniture_Middle_1", "LEVEL 1", true, false},
        {"a negative price", FurnitureLocation::Right, 1, 9999, ButtonType::UseAds, "FurnitureBg_Ads", "Furniture_Right_1", "LEVEL 1", false, true},
    };
    UIFurniturePanel& p = Open();
    for (const auto& c : cases) {
        (c.group == FurnitureLocation::Left ? save.M_FurnitureLevelOfLeft() : save.M_FurnitureLevelOfMiddle()).SetValue(c.level);
        save.Coin().SetValue(c.coins);
        BuyFurnitureButton& b = p.BuyButtonOf(c.group);
        // The values were changed behind the open panel, so the card is told to read them again.
        b.M_Refresh();
        const BuyFurnitureButton::View& v = b.M_View();
        EXPECT_EQ(b.M_ButtonType(), c.type) << c.name;
        EXPECT_EQ(SpriteOf(v.m_ImgOfBg), c.bg) << c.name;
        EXPECT_EQ(SpriteOf(v.m_ImgOfPresentation), c.picture) << c.name;
        EXPECT_EQ(v.m_TextOfLevel->GetText(), c.levelText) << c.name;
        EXPECT_EQ(v.m_Coin->ActiveSelf(), c.price) << c.name;
        EXPECT_EQ(v.m_Ads->ActiveSelf(), c.ads) << c.name;
        if (c.price) {
            EXPECT_EQ(v.m_TextOfPrice->GetText(), c.group == FurnitureLocation::Left ? "100" : "300") << c.name;
        }
    }
}

TEST_F(UIFurniturePanelTest, PayingWithCoinsSubtractsThePriceAndUpgradesOnce) {
    save.Coin().SetValue(250);
    UIFurniturePanel& p = Open();
    ASSERT_TRUE(panels.Press("Btn_Left").Ok());
    // 250 coins less the level 1 price of 100.
    EXPECT_EQ(save.Coin().Value(), 150);
    EXPECT_EQ(upgrades, std::vector<FurnitureLocation>{FurnitureLocation::Left});
    EXPECT_EQ(save.M_FurnitureLevelOfLeft().Value(), 2);
    EXPECT_EQ(p.BuyButtonOf(FurnitureLocation::Left).M_View().m_TextOfLevel->GetText(), "LEVEL 2");
    EXPECT_EQ(sounds, std::vector<std::string>{UIFurniturePanel::ClickSound});
    // The coins are compared again at the press: spent elsewhere, the press only refreshes.
    save.Coin().SetValue(50);
    // Outlasts the 1.5 s during which the panel takes no input after an upgrade.
    Seconds(2);
    p.BuyButtonOf(FurnitureLocation::Left).M_Execute();
    EXPECT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(save.Coin().Value(), 50);
    EXPECT_EQ(p.BuyButtonOf(FurnitureLocation::Left).M_ButtonType(), ButtonType::UseAds);
}

TEST_F(UIFurniturePanelTest, AWatchedAdvertisementUpgradesAndKeepsTheCoins) {
    save.Coin().SetValue(250);
    save.Level().SetValue(7);
    UIFurniturePanel& p = Open();
    BuyFurnitureButton& middle = p.BuyButtonOf(FurnitureLocation::Middle);
    // 250 coins do not reach the price of 300, so this card offers the advertisement.
    ASSERT_EQ(middle.M_ButtonType(), ButtonType::UseAds);
    middle.M_Execute();
    ASSERT_EQ(adRequests.size(), 1u);
    EXPECT_EQ(adRequests[0].m_Name, RewardAdName::RewardAd_UpgradeFurniture_);
    // The request names the player's level and the furniture level before the upgrade.
    EXPECT_EQ(adRequests[0].m_Info, (AdsEventInfo{7, "Middle__LEVEL_1"}));
    // Neither failure upgrades anything, and the same callback still works when PlayComplete
    // follows.
    for (AdState outcome : {AdState::LoadFailed, AdState::CloseEarly}) adRequests[0].m_Callback(outcome);
    EXPECT_TRUE(upgrades.empty());
    adRequests[0].m_Callback(AdState::PlayComplete);
    EXPECT_EQ(upgrades, std::vector<FurnitureLocation>{FurnitureLocation::Middle});
    EXPECT_EQ(save.Coin().Value(), 250);
    EXPECT_EQ(save.M_FurnitureLevelOfMiddle().Value(), 2);
    EXPECT_EQ(middle.M_View().m_TextOfLevel->GetText(), "LEVEL 2");
}

TEST_F(UIFurniturePanelTest, TheAdIndicatorTurnsUntilAnAdvertisementIsLoaded) {
    // With no coins the Left and Middle cards wait for advertisements as well, so the number of
    // watches is noted below and not assumed to be one.
    save.Coin().SetValue(0);
    UIFurniturePanel& p = Open();
    BuyFurnitureButton& right = p.BuyButtonOf(FurnitureLocation::Right);
    ASSERT_TRUE(right.IsWatchingAds());
    const std::size_t watchCount = watches.size();
    EXPECT_GE(watchCount, 1u);
    Node& indicator = right.M_View().m_ImgOfAdsState->GetNode();
    Frames(10);
    // At 2 degrees a frame, 10 frames make 20. The tolerance leaves room for one frame more, as
    // Open has already run one.
    EXPECT_NEAR(glm::degrees(glm::angle(indicator.LocalRotation())), 20.0f, 2.1f);
    right.M_Refresh(); // a refresh while waiting keeps the one watch
    EXPECT_EQ(watches.size(), watchCount);
    // The list does not say which watch belongs to which card, so each is answered.
    for (auto& w : watches) w();
    EXPECT_FALSE(right.IsWatchingAds());
    EXPECT_EQ(SpriteOf(right.M_View().m_ImgOfAdsState), "AdLoaded_2");
    Frames(3);
    EXPECT_NEAR(glm::angle(indicator.LocalRotation()), 0.0f, 1e-4f);
}

TEST_F(UIFurniturePanelTest, DuringAnUpgradeThePanelHidesForASecondAndAHalf) {
    // Enough for Middle's 300 even after Left's 100, so the refused press below is due to the
    // hidden panel and not to the price.
    save.Coin().SetValue(1000);
    UIFurniturePanel& p = Open();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 1.0f);
    ASSERT_TRUE(panels.Press("Btn_Left").Ok());
    EXPECT_FALSE(p.CanvasGroup().Interactable());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 0.0f);
    EXPECT_FALSE(panels.Press("Btn_Middle").Ok());
    // 15 frames have passed and 73 follow, which makes 88 of the 90 frames in 1.5 s: still locked.
    // Three more reach 91, just past the end.
    Seconds(1.5f - 0.25f - 2 * kFrame);
    EXPECT_FALSE(p.CanvasGroup().Interactable());
    Seconds(3 * kFrame);
    EXPECT_TRUE(p.CanvasGroup().Interactable());
    // Input returns before the panel is fully visible again, so the alpha is compared after a
    // further 15 frames.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 1.0f);
    EXPECT_EQ(upgrades.size(), 1u);
}

TEST_F(UIFurniturePanelTest, ClosingFadesOutThenAnnouncesItAndReopeningFadesIn) {
    UIFurniturePanel& p = Open();
    Seconds(0.3f);
    ASSERT_TRUE(panels.Press("Btn_Close").Ok());
    EXPECT_EQ(sounds, std::vector<std::string>{UIFurniturePanel::ClickSound});
    // The fade out takes six frames: after five the panel is still open and nothing is announced,
    // and the sixth both announces and closes.
    Frames(5);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(panels.IsOpen<UIFurniturePanel>());
    Frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panels.IsOpen<UIFurniturePanel>());
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 0.0f);

    // The panel is kept: a second opening fades in again and shows what the coins buy now.
    save.Coin().SetValue(0);
    // No new reference is needed: p still points to the same panel, whose card has gone from coins
    // to an advertisement now that there are none to spend.
    Open();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(p.CanvasGroup().Alpha(), 1.0f);
    EXPECT_TRUE(p.CanvasGroup().Interactable());
    EXPECT_EQ(p.BuyButtonOf(FurnitureLocation::Left).M_ButtonType(), ButtonType::UseAds);
}
} // namespace
} // namespace atelier
