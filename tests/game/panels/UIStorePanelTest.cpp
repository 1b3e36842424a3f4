/*
 * Tests the store panel in its two uses: opened by hand to look through the owned objects, and
 * opened with an unlock object as a showcase that flies a picture into its place and closes by
 * itself. The data passed to Open decides which of the two runs. Ids such as 5_3 tie the parts
 * together, as their first number selects the tab and the saved lists decide which places are
 * filled. Much is checked by time after opening, so the steps of Seconds and Frames within a test
 * add up.
 */
#include "UnlockPanelsTestKit.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/panels/UIStorePanelData.hpp"
#include "game/types/events/Event_Effect_Unlock.hpp"

#include <algorithm>

namespace atelier {
namespace {
class UIStorePanelTest : public paneltest::UnlockPanelsFixture {
protected:
    UIStorePanel& Open(UIStorePanelData data = {}) {
        auto& p = panels.Open<UIStorePanel>(PanelLayer::PopUp, data);
        Frame();
        return p;
    }
    static std::string PictureName(UIStorePanel& p, int place) { return p.PictureOfPlace(place).GetSprite().name; }
    static int PlaceCount(UIStorePanel& p) { return static_cast<int>(p.Details().ChildCount()); }
    // Tab i is in front with the pressed look, every other behind and idle.
    static void ExpectChosenTab(UIStorePanel& p, int chosen) {
        // Goes over all the tabs, so a tab left in front by an earlier choice is caught as well as
        // a wrong new one.
        for (int i = 0; i < UIStorePanel::CategoryCount; ++i) {
            Node& tab = p.Tab(i).GetNode();
            EXPECT_EQ(tab.Parent(), i == chosen ? &p.Genres_Forward() : &p.Genres_Back()) << "tab " << i;
            EXPECT_EQ(tab.GetComponent<Image>()->GetSprite().name, i == chosen ? UIStorePanel::TabPressed : UIStorePanel::TabIdle)
                << "tab " << i;
        }
    }
};

TEST_F(UIStorePanelTest, FromTheStartPanelShowsTheOwnedToolsThenLockedFramesAndSlidesIn) {
    // Owned ids are saved as one string joined by "+". The two here fill places 0 and 1 in that
    // order, and the places from 2 on show the locked frame.
    save.M_ListOfUnlockObjOfTools() = std::string("4_1_1+4_2_2");
    auto& p = Open();
    EXPECT_EQ(p.indexOfNowCategories(), 0);
    ExpectChosenTab(p, 0);
    EXPECT_EQ(PictureName(p, 0), "工具_剪刀_1");
    EXPECT_EQ(PictureName(p, 1), "工具_喷漆罐_2");
    for (int i = 2; i < PlaceCount(p); ++i) EXPECT_EQ(PictureName(p, i), UIStorePanel::LockedFrame) << "place " << i;
    // The body waits a screen below, opaque, while the rest of the panel is all but invisible.
    EXPECT_FLOAT_EQ(p.Main().LocalPosition().y, p.startYOfMainPanel() - 1280);
    EXPECT_FLOAT_EQ(p.canvasGroupOfAllPanel().Alpha(), 0.01f);
    // This is what keeps the body opaque: its own group does not take over the 0.01 of the panel
    // around it.
    EXPECT_TRUE(p.canvasGroupOfMain().IgnoreParentGroups());
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(p.Main().LocalPosition().y, p.startYOfMainPanel());
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(p.canvasGroupOfAllPanel().Alpha(), 1.0f);
    EXPECT_TRUE(panels.Press("Btn_Pearl")) << "the store takes input when opened empty-handed";
}

TEST_F(UIStorePanelTest, TheGridHasAFreePlaceForEveryObjectAllThreeRoutesCanBring) {
    // Every configured object of a category, plus what a new player owns, must fit with one to spare.
    UnlockObjConfigRead shipped{cache, log};
    shipped.Initialize();
    auto& p = Open();
    for (int c = 0; c < UIStorePanel::CategoryCount; ++c) {
        // Tabs count from 0 and unlock categories from 4, so tab 1 stands for category 5. This
        // gives what the player already owns; the loops below add what the three routes can still
        // bring.
        std::size_t count = storeFacade.M_IDListOf(static_cast<UnlockCategory>(c + 4)).size();
        // The comparison counts as 1 or 0, so only objects of this tab are added.
        for (const auto& [pos, e] : shipped.M_ListOfSingleUnlockObjsWithProgressBar()) count += UIStorePanel::CategoryIndexOf(e.m_Id) == c;
        for (const auto& [pos, e] : shipped.M_ListOfSingleUnlockObjsWithModelsTake()) count += UIStorePanel::CategoryIndexOf(e.m_Id) == c;
        for (const auto& [pos, e] : shipped.M_ListOfSingleUnlockObjsWith1Of3()) count += UIStorePanel::CategoryIndexOf(e.m_Id) == c;
        // Strictly less, so that at least one place stays free even when everything is owned.
        EXPECT_LT(count, static_cast<std::size_t>(PlaceCount(p))) << "category " << c;
    }
}

TEST_F(UIStorePanelTest, PressingTheChosenTabAgainDoesNothing) {
    auto& p = Open();
    Seconds(1.5f);
    p.Tab(0).Click();
    Frames(3);
    EXPECT_EQ(p.indexOfNowCategories(), 0);
    for (const auto& place : p.Details().Children()) {
        // A change of tab shrinks and regrows the places, so no running animation and full size
        // together show that none was started.
        EXPECT_FALSE(tweens.IsTweening(place.get()));
        EXPECT_FLOAT_EQ(place->LocalScale().x, 1.0f);
    }
}

TEST_F(UIStorePanelTest, SwitchingQuicklyRestartsTheChangeAndEndsOnTheLastTab) {
    auto& p = Open();
    Seconds(1.5f);
    p.Tab(1).Click();
    Frames(2);
    p.Tab(2).Click();
    ExpectChosenTab(p, 2);
    Frames(11); // 0.2 s after the first press: its places would be growing back by now
    // Still at zero because the second press started the change afresh. The pictures of the last
    // tab are already in place, swapped while nothing of them can be seen.
    EXPECT_FLOAT_EQ(p.Details().Child(0)->LocalScale().x, 0.0f);
    EXPECT_EQ(PictureName(p, 0), "BrushTexture_1");
    EXPECT_EQ(PictureName(p, 1), "BrushTexture_2");
    EXPECT_EQ(PictureName(p, 2), UIStorePanel::LockedFrame);
    Seconds(2.5f);
    for (const auto& place : p.Details().Children()) EXPECT_FLOAT_EQ(place->LocalScale().x, 1.0f);
    EXPECT_EQ(p.indexOfNowCategories(), 2);
}

TEST_F(UIStorePanelTest, AnArrivingPaintColourFliesToTheFirstFreePlaceOfItsTabAndTheStoreClosesItself) {
    // The sender: a picture on another panel's layer.
    Node& sender = UiBuilder::AddImage(panels.Ui().LayerRoot(PanelLayer::PopUp), "Sender", UiPlace::At({0, 300}, {200, 200})).GetNode();
    std::vector<Vec3> bursts;
    DisposableBag subs;
    subs += bus.Subscribe<Event_Effect_Unlock>([&](const Event_Effect_Unlock& e) { bursts.push_back(e.m_Pos); });
    int closedCalls = 0;
    UIStorePanelData data;
    data.m_SingleUnlockObj.m_UnlockId = "5_3";
    data.m_SingleUnlockObj.m_2d = &sender;
    // Counts the calls, because the sender has to be called back exactly once, neither skipped nor
    // repeated.
    data.m_SingleUnlockObj.m_StorePanelClose = [&] { ++closedCalls; };
    // One colour is owned already, so 5_2 takes place 0 and the arriving 5_3 has to land in place
    // 1.
    save.M_ListOfUnlockObjOfPaintColor() = std::string("5_2");

    auto& p = Open(data);
    EXPECT_EQ(p.indexOfNowCategories(), 1);
    ExpectChosenTab(p, 1);
    EXPECT_EQ(sender.Parent(), &p.FlyParent());
    // The flying picture keeps its own opacity, as the store around it starts almost invisible.
    EXPECT_TRUE(sender.GetComponent<FadeGroup>()->IgnoreParentGroups());
    EXPECT_FALSE(panels.Press("Btn_Close")) << "the showcase cannot be interrupted";
    Seconds(0.95f);
    // The place stays locked until the picture lands, about one second after opening; only then do
    // the new picture and the burst appear.
    EXPECT_EQ(PictureName(p, 1), UIStorePanel::LockedFrame);
    EXPECT_TRUE(bursts.empty());
    Seconds(0.1f);
    EXPECT_EQ(PictureName(p, 0), "PaintColor_2");
    EXPECT_EQ(PictureName(p, 1), "PaintColor_3");
    ASSERT_EQ(bursts.size(), 1u);
    const Vec3 place = p.Details().Child(1)->Position();
    EXPECT_NEAR(glm::distance(bursts[0], place), 0.0f, 1e-3f);
    Seconds(0.3f);
    // Two local positions under different parents are compared, so this holds only while FlyParent
    // and the grid share the same coordinates.
    EXPECT_NEAR(glm::distance(sender.LocalPosition(), p.Details().Child(1)->LocalPosition()), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(sender.LocalScale().x, 0.0f);

    const auto fly = std::find(sounds.begin(), sounds.end(), UIStorePanel::FlySound);
    const auto unlock = std::find(sounds.begin(), sounds.end(), UIStorePanel::UnlockSound);
    // Sounds are kept in the order they were played, so the earlier iterator is the earlier sound.
    // Both are first checked against the end, as a missing sound has no place in that order.
    EXPECT_TRUE(fly != sounds.end() && unlock != sounds.end() && fly < unlock);

    Seconds(0.9f); // 2.3 s after opening
    EXPECT_EQ(closedCalls, 0);
    EXPECT_TRUE(panels.IsOpen<UIStorePanel>());
    Seconds(0.15f);
    EXPECT_EQ(closedCalls, 1);
    Seconds(0.5f);
    EXPECT_FALSE(panels.IsOpen<UIStorePanel>());
    EXPECT_EQ(closedCalls, 1);
    // The showcase records nothing itself: the sender does when it is called back.
    EXPECT_EQ(save.M_ListOfUnlockObjOfPaintColor().Value(), "5_2");
}

TEST_F(UIStorePanelTest, ClosedFromOutsideDuringAShowcaseItStillCallsTheSenderBackOnce) {
    int closedCalls = 0;
    UIStorePanelData data;
    data.m_SingleUnlockObj.m_UnlockId = "7_3";
    data.m_SingleUnlockObj.m_StorePanelClose = [&] { ++closedCalls; };
    Open(data);
    Seconds(0.5f);
    // Half a second in, the picture has not landed yet, so the callback has to come from the
    // closing itself and not from the end of the showcase.
    panels.CloseAll();
    EXPECT_EQ(closedCalls, 1) << "the sender would wait for ever";
    // Runs past the moment when the showcase would have closed by itself, to catch a second call
    // from a timer left behind.
    Seconds(3);
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(UIStorePanelTest, CloseButtonSlidesTheBodyAwayThenClosesWithoutACallback) {
    auto& p = Open();
    Seconds(1.5f);
    ASSERT_TRUE(panels.Press("Btn_Close"));
    EXPECT_EQ(sounds.back(), UIStorePanel::ClickSound);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(p.Main().LocalPosition().y, p.startYOfMainPanel() - 1280);
    // The body is already off the screen but the panel is still open, so the close follows the
    // slide and does not cut it short.
    EXPECT_TRUE(panels.IsOpen<UIStorePanel>());
    Seconds(0.2f);
    EXPECT_FALSE(panels.IsOpen<UIStorePanel>());
}

struct CategoryCase {
    const char* id;
    int index;
};
// Needs no panel fixture, as CategoryIndexOf is called on the class without an open store.
class UIStorePanelCategoryTest : public ::testing::TestWithParam<CategoryCase> {};
TEST_P(UIStorePanelCategoryTest, TabOfAnId) { EXPECT_EQ(UIStorePanel::CategoryIndexOf(GetParam().id), GetParam().index); }
// The number before the first underscore less 4 gives the tab: 4_1_1 gives 0 and 8_1 gives 4. 9_1
// lies past the last tab and gives -1. 45_1 gives -1 too, which shows that the whole number counts
// and not just its first digit.
INSTANTIATE_TEST_SUITE_P(Ids, UIStorePanelCategoryTest,
                         ::testing::Values(CategoryCase{"4_1_1", 0}, CategoryCase{"5_3", 1}, CategoryCase{"6_2", 2}, CategoryCase{"7_9", 3},
                                           CategoryCase{"8_1", 4}, CategoryCase{"9_1", -1}, CategoryCase{"45_1", -1}, CategoryCase{"", -1}));
} // namespace
} // namespace atelier
