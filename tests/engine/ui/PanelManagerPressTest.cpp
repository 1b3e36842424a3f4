/*
 * Checks that PanelManager can press a button by name, and that a refused press gives a matching
 * reason and no click. The panels are opened with OpenWith, whose builder adds the controls and
 * hands raw pointers to them back to the test before the canvas is laid out. A counter subscribed
 * to the button then shows whether a press got through. Subscriptions are declared after the
 * manager, so they are destroyed while its buttons still exist.
 */
#include "UiTestPanels.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
using namespace uitest;

class PanelManagerPress : public ::testing::Test {
protected:
    PanelManager pm;
    Button* start = nullptr;
    int clicks = 0;
    Disposable sub;
    void SetUp() override {
        // The builder has run by the time OpenWith returns, so start is set before the
        // subscription below dereferences it.
        OpenWith<PanelA>(pm, PanelLayer::Common, [this](Node& root) {
            UiBuilder::AddImage(root, "Img_Bg", UiPlace::Fill());
            start = &UiBuilder::AddButton(root, "Btn_Start", UiPlace::At({0, -300}, {300, 120}));
        });
        sub = start->OnClick([this] { ++clicks; });
    }
};

TEST_F(PanelManagerPress, PressesAReachableButton) {
    PressResult r = pm.Press("Btn_Start");
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(r.panel->PanelName(), "PanelA");
    // The point is the button's centre: offset (0, -300) gives (360, 940), which fits a canvas
    // centre of (360, 640) and a y that grows downward.
    EXPECT_NEAR(r.point.x, 360, 1e-3f);
    EXPECT_NEAR(r.point.y, 940, 1e-3f);
}

// One way to make the press fail. arrange gets the open manager and its button and spoils one
// condition; reason is what Press must then report.
struct FailCase {
    const char* label;
    std::function<void(PanelManager&, Button&)> arrange;
    PressFailure reason;
};

class PressFailures : public ::testing::TestWithParam<FailCase> {};

// arrange runs after the layout and the subscription, so the button was pressable until that one
// change. The message must name the button, whatever the reason.
TEST_P(PressFailures, SaysWhyAndDoesNotClick) {
    PanelManager pm;
    Button* start = nullptr;
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        start = &UiBuilder::AddButton(root, "Btn_Start", UiPlace::At({0, -300}, {300, 120}));
    });
    int clicks = 0;
    auto sub = start->OnClick([&] { ++clicks; });
    GetParam().arrange(pm, *start);
    PressResult r = pm.Press("Btn_Start");
    EXPECT_EQ(r.reason, GetParam().reason) << r.message;
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(r.message.find("Btn_Start"), std::string::npos);
}

// The index supplies the test names, case0 to case7, because the labels hold spaces and
// punctuation that gtest does not accept in a name.
INSTANTIATE_TEST_SUITE_P(
    Reasons, PressFailures,
    ::testing::Values(
        FailCase{"absent: the panel closed", [](PanelManager& pm, Button&) { pm.Close<PanelA>(); }, PressFailure::Absent},
        FailCase{"hidden: inactive", [](PanelManager&, Button& b) { b.GetNode().SetActive(false); }, PressFailure::Hidden},
        FailCase{"hidden: scale 0", [](PanelManager&, Button& b) { b.GetNode().SetLocalScale(Vec3(0)); }, PressFailure::Hidden},
        FailCase{"hidden: moved off screen",
                 [](PanelManager&, Button& b) { b.GetNode().SetLocalPosition({2000, 0, 0}); }, PressFailure::Hidden},
        FailCase{"not interactable", [](PanelManager&, Button& b) { b.SetInteractable(false); }, PressFailure::NotInteractable},
        FailCase{"not interactable: fade group",
                 [](PanelManager& pm, Button&) {
                     // The group sits on the panel's root, not on the button, so the press has to
                     // take the button's ancestors into account.
                     pm.Get<PanelA>()->Root().AddComponent<FadeGroup>().SetInteractable(false);
                 },
                 PressFailure::NotInteractable},
        FailCase{"not touchable: its image lets touches through",
                 [](PanelManager&, Button& b) { b.GetNode().GetComponent<Image>()->SetRaycastTarget(false); },
                 PressFailure::NotTouchable},
        FailCase{"covered by a full-screen mask on a higher layer",
                 [](PanelManager& pm, Button&) {
                     OpenWith<PanelB>(pm, PanelLayer::Forward,
                                      [](Node& root) { UiBuilder::AddImage(root, "Rmg_Bg", UiPlace::Fill()); });
                 },
                 PressFailure::Covered}),
    [](const ::testing::TestParamInfo<FailCase>& i) { return "case" + std::to_string(i.index); });

// Both panels hold a Btn_Start. The buttons lie 600 apart and do not overlap, so the panel order
// decides which is pressed, not one button covering the other.
TEST_F(PanelManagerPress, TheTopmostPanelThatHasTheButtonIsUsed) {
    Button* upper = nullptr;
    int upperClicks = 0;
    OpenWith<PanelB>(pm, PanelLayer::PopUp, [&](Node& root) {
        upper = &UiBuilder::AddButton(root, "Btn_Start", UiPlace::At({0, 300}, {200, 100}));
    });
    auto s = upper->OnClick([&] { ++upperClicks; });
    ASSERT_TRUE(pm.Press("Btn_Start").Ok());
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pm.FindPressable("Btn_Nothing").reason, PressFailure::Absent);
}

TEST_F(PanelManagerPress, ACoveringMaskThatLetsTouchesThroughDoesNotBlock) {
    Image* mask = nullptr;
    OpenWith<PanelB>(pm, PanelLayer::Forward, [&](Node& root) { mask = &UiBuilder::AddImage(root, "Rmg_Bg", UiPlace::Fill()); });
    const PressResult covered = pm.FindPressable("Btn_Start");
    EXPECT_EQ(covered.reason, PressFailure::Covered);
    // The message names the node in the way, not just the button that was asked for.
    EXPECT_NE(covered.message.find("Rmg_Bg"), std::string::npos) << covered.message;
    mask->SetRaycastTarget(false); // the flash: the game stays playable under it
    EXPECT_TRUE(pm.Press("Btn_Start").Ok());
    EXPECT_EQ(clicks, 1);
}
} // namespace
} // namespace atelier
