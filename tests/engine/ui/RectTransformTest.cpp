/*
 * Checks how RectTransform turns anchors, pivot, size delta and anchored position into a rect and
 * a node position. The table tests place one child in a fixed 400 x 200 parent; the others resize
 * the parent, move the node or set offsets and sizes. Y grows upward, and a node's local position
 * is where its pivot lies in the parent's space.
 */
#include "engine/scene/Scene.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
struct RectCase {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRect expected; // in the parent's space (parent: 400 x 200, pivot at its centre)
};

class RectTransformLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectTransformLayout, PlacesTheRectInItsParent) {
    const RectCase& c = GetParam();
    Scene scene("t", 0);
    Node& parent = scene.CreateNode("parent");
    parent.AddComponent<RectTransform>(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(400, 200));
    Node& child = scene.CreateNode("child", &parent);
    auto& rt = child.AddComponent<RectTransform>(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);

    // Rect() is relative to the child's own pivot, so the node's local position is added to
    // compare it in the parent's space.
    const UiRect local = rt.Rect();
    const UiRect inParent{local.x + child.LocalPosition().x, local.y + child.LocalPosition().y, local.width, local.height};
    EXPECT_NEAR(inParent.x, c.expected.x, 1e-3f) << c.label;
    EXPECT_NEAR(inParent.y, c.expected.y, 1e-3f) << c.label;
    EXPECT_NEAR(inParent.width, c.expected.width, 1e-3f) << c.label;
    EXPECT_NEAR(inParent.height, c.expected.height, 1e-3f) << c.label;
    // Reading the anchored position back must undo the conversion to a node position, for
    // stretched anchors as well.
    EXPECT_NEAR(rt.AnchoredPosition().x, c.anchoredPosition.x, 1e-3f) << c.label;
    EXPECT_NEAR(rt.AnchoredPosition().y, c.anchoredPosition.y, 1e-3f) << c.label;
}

// For the top-right case the anchor is (200, 100); the inset (-10, -20) puts the pivot at (190,
// 80), and a pivot of (1, 1) leaves the rect 80 to the left and 40 below, starting at (110, 40).
// Where anchors are apart, the size delta is added to their span: 400 - 20 = 380 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayout,
    ::testing::Values(
        // The parent spans x -200..200, y -100..100.
        RectCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        RectCase{"top-right corner, pivot top-right, inset", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -20}, {110, 40, 80, 40}},
        RectCase{"bottom-left anchor, pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {60, 30}, {5, 5}, {-195, -95, 60, 30}},
        RectCase{"stretch both ways, 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}},
        RectCase{"stretch across the top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 50}, {0, 0}, {-200, 50, 400, 50}},
        RectCase{"left half, pivot left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 200, 200}},
        RectCase{"pivot off centre moves the rect, not the node", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {100, 100}, {0, 0}, {-25, -75, 100, 100}}),
    [](const ::testing::TestParamInfo<RectCase>& i) { return "case" + std::to_string(i.index); });

TEST(RectTransform, KeepsItsAnchoredPositionWhenTheParentResizes) {
    Scene scene("t", 0);
    Node& parent = scene.CreateNode("parent");
    auto& prt = parent.AddComponent<RectTransform>(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(400, 200));
    Node& child = scene.CreateNode("pinned", &parent);
    auto& rt = child.AddComponent<RectTransform>(Vec2(1, 1), Vec2(1, 1), Vec2(1, 1), Vec2(50, 50));
    rt.SetAnchoredPosition({-10, -10});
    // The parent's right edge is at 200, less the inset of 10.
    EXPECT_FLOAT_EQ(child.LocalPosition().x, 190);

    prt.SetSizeDelta({600, 300});
    // Passes the parent's new rect to the child directly, as this scene has no canvas to lay it
    // out. The top-right anchor moves to (300, 150), which gives 290 and 140 below.
    rt.ApplyParentRect(prt.Rect());
    EXPECT_FLOAT_EQ(child.LocalPosition().x, 290); // still 10 in from the (new) right edge
    EXPECT_FLOAT_EQ(child.LocalPosition().y, 140);
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().x, -10);

    // A node tween moves the node; the anchored position follows it.
    child.SetLocalPosition({250, 140, 0});
    // The anchor is still at x 300, so 250 - 300 = -50.
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().x, -50);
}

TEST(RectTransform, OffsetsAndSizesWithStretchedAnchors) {
    Scene scene("t", 0);
    Node& parent = scene.CreateNode("parent");
    parent.AddComponent<RectTransform>(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(400, 200));
    Node& child = scene.CreateNode("c", &parent);
    auto& rt = child.AddComponent<RectTransform>(Vec2(0, 0), Vec2(1, 1), Vec2(0.5f), Vec2(0));
    // The offsets are measured from the lower-left and upper-right anchors: 400 - 10 - 30 = 360
    // wide and 200 - 20 - 40 = 140 high.
    rt.SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(rt.Size(), Vec2(360, 140));
    rt.SetSizeWithCurrentAnchors(UiAxis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt.Size().x, 100);
    // The anchors stay stretched over 400, so a width of 100 needs a delta of 100 - 400 = -300.
    EXPECT_FLOAT_EQ(rt.SizeDelta().x, -300);
}
} // namespace
} // namespace atelier
