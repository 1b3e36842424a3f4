/*
 * Checks the components that move or resize other rects during a layout pass: the row, the size
 * fitter and the slider. Properties are set first, Canvas::Layout then applies them, and only
 * after that are sizes and positions read. One case calls Arrange on the row directly and needs no
 * canvas. Positions are of child centres relative to the parent's centre, so the expected values
 * add half a child's width to its left edge.
 */
#include "UiTestPanels.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
using namespace uitest;

// The level display's trick: switch the row and its fitter on, add dots, let one layout pass place
// them, switch both off; the dots keep their places and the row its width.
TEST(HorizontalLayoutGroup, RowsAndFittersThatCanBeSwitchedOff) {
    PanelManager pm;
    Node* group = nullptr;
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        auto& g = UiBuilder::AddRect(root, "Group", UiPlace::At({0, 0}, {10, 60}));
        group = &g.GetNode();
        for (int i = 0; i < 3; ++i) UiBuilder::AddImage(*group, "dot", UiPlace::At({0, 0}, {40, 40}));
    });
    auto& row = group->AddComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    // Five units at the left and right, none above or below.
    row.padding = {5, 5, 0, 0};
    // Only the width follows the content; the height is left unconstrained.
    auto& fitter = group->AddComponent<ContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained);
    pm.GetCanvas().Layout();
    const auto& rt = *group->GetComponent<RectTransform>();
    // The fitter replaces the initial width of 10 with 150, and the reference rt is read again
    // later to see whether that width survives.
    EXPECT_FLOAT_EQ(rt.Size().x, 5 + 3 * 40 + 2 * 10 + 5);
    // Left edges at 5, 55, 105 from the row's left edge (-75), centred vertically.
    for (int i = 0; i < 3; ++i) {
        Node& dot = *group->Child(i);
        EXPECT_FLOAT_EQ(dot.LocalPosition().x, -75 + 5 + i * 50 + 20) << i;
        EXPECT_FLOAT_EQ(dot.LocalPosition().y, 0) << i;
    }
    // Switched off only after the pass above has placed the dots; doing it earlier would leave
    // them all stacked at the centre.
    row.SetEnabled(false);
    fitter.SetEnabled(false);
    UiBuilder::AddImage(*group, "late", UiPlace::At({0, 0}, {40, 40}));
    group->Child(0)->SetLocalPosition({-200, 0, 0});
    pm.GetCanvas().Layout();
    // With the row and fitter still on, four dots would need 5 + 4 * 40 + 3 * 10 + 5 = 200.
    EXPECT_FLOAT_EQ(rt.Size().x, 150);                         // kept
    EXPECT_FLOAT_EQ(group->Child(0)->LocalPosition().x, -200); // left alone
    // The late dot stays at its own placement, the centre; an active row would have moved it to x
    // = 75.
    EXPECT_FLOAT_EQ(group->Child(3)->LocalPosition().x, 0);
}

TEST(HorizontalLayoutGroup, InactiveChildrenTakeNoPlaceAndAlignmentShiftsTheRow) {
    Scene scene("t", 0);
    Node& row = scene.CreateNode("row");
    row.AddComponent<RectTransform>(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(300, 100));
    for (int i = 0; i < 3; ++i) UiBuilder::AddRect(row, "c", UiPlace::At({0, 0}, {50, 20}));
    // The middle child is switched off, so the last one must close up against the first with no
    // gap left for it.
    row.Child(1)->SetActive(false);
    auto& g = row.AddComponent<HorizontalLayoutGroup>();
    g.childAlignment = TextAnchor::UpperRight;
    // Runs the row by hand on its own 300 x 100 rect, whose edges lie at x = ±150 and y = ±50.
    g.Arrange(row.GetComponent<RectTransform>()->Rect(), nullptr, 1);
    // Two children of 50: the row's content is 100 wide, pushed to the right edge (150).
    EXPECT_FLOAT_EQ(row.Child(0)->LocalPosition().x, 150 - 100 + 25);
    EXPECT_FLOAT_EQ(row.Child(2)->LocalPosition().x, 150 - 25);
    // Aligned to the top edge at 50, less half the child's height of 20.
    EXPECT_FLOAT_EQ(row.Child(0)->LocalPosition().y, 50 - 10);
}

TEST(Slider, FillFollowsTheValueInTheLayoutPass) {
    PanelManager pm;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        auto& bar = UiBuilder::AddImage(root, "LoadingSlider", UiPlace::At({0, 0}, {400, 40}));
        fill = UiBuilder::AddImage(bar.GetNode(), "Fill", UiPlace::Fill()).GetNode().GetComponent<RectTransform>();
        slider = &bar.GetNode().AddComponent<Slider>("LoadingSlider");
        slider->SetFillRect(fill);
    });
    std::vector<float> seen;
    // Subscribing reports the current value at once, which is why the expected list starts with 0
    // before any SetValue.
    auto sub = slider->OnValueChanged().Subscribe([&](float v) { seen.push_back(v); });
    slider->SetValue(0.25f);
    slider->SetValue(0.25f); // no change, no call
    slider->SetValue(7);     // clamped
    // SetValue only records the value and notifies; the fill rect is resized in this pass, so its
    // size is read afterwards.
    pm.GetCanvas().Layout();
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 1}));
    EXPECT_FLOAT_EQ(fill->Size().x, 400);
    slider->SetValue(0.25f);
    pm.GetCanvas().Layout();
    EXPECT_FLOAT_EQ(fill->Size().x, 100);
    // The fill shrinks towards the left: at a quarter it is 100 wide but still starts at the bar's
    // left edge, screen x 160.
    EXPECT_FLOAT_EQ(pm.GetCanvas().ScreenRectOf(*fill).x, 360 - 200);
}
} // namespace
} // namespace atelier
