/*
 * Opens small panels through a PanelManager and checks which node the canvas reports under a
 * screen pixel, then how presses at such pixels become button clicks. Each test builds its
 * controls in an OpenWith callback and keeps pointers to the ones it changes later. The raycast
 * cases probe with Hit, while the click case sends PointerDown, Update and PointerUp in that
 * order. Canvas coordinates start at the screen centre with y up, while screen pixels start at the
 * top-left with y down, so the probes are written as offsets from (360, 640).
 */
#include "UiTestPanels.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
using namespace uitest;

// Screen 720 x 1280 = canvas: canvas point (0, 0) is screen (360, 640).
class CanvasRaycast : public ::testing::Test {
protected:
    // Must stay above canvas: members are initialised in declaration order, and the reference
    // below is taken from this manager.
    PanelManager pm;
    Canvas& canvas = pm.GetCanvas();
    // Gives nullptr when nothing catches the point, so misses are compared with nullptr and hits
    // by node name.
    Node* Hit(Vec2 screen) { return canvas.Raycast(screen).node; }
};

TEST_F(CanvasRaycast, TheTopMostTargetWins) {
    // The pop-up is opened first on purpose. If opening order decided, PanelB would cover it.
    OpenWith<PanelA>(pm, PanelLayer::PopUp, [](Node& root) {
        UiBuilder::AddImage(root, "pop", UiPlace::At({0, 0}, {100, 100}));
    });
    OpenWith<PanelB>(pm, PanelLayer::Common, [](Node& root) {
        UiBuilder::AddImage(root, "back", UiPlace::At({0, 0}, {400, 400}));
        UiBuilder::AddImage(root, "front", UiPlace::At({50, 0}, {200, 200}));
    });
    // Opened later, but on a lower layer: the pop-up stays on top.
    EXPECT_EQ(Hit({360, 640})->Name(), "pop");
    // Canvas x is 120 here: inside "front" (-50 to 150) and "back" (-200 to 200) but clear of
    // "pop" (-50 to 50). At -180 only "back" is left.
    EXPECT_EQ(Hit({360 + 120, 640})->Name(), "front"); // later sibling over earlier
    EXPECT_EQ(Hit({360 - 180, 640})->Name(), "back");
    EXPECT_EQ(Hit({10, 10}), nullptr);
    EXPECT_FALSE(canvas.IsPointerOverUi({10, 10}));
    EXPECT_TRUE(canvas.IsPointerOverUi({360, 640}));
}

// Turns off one condition at a time on "cover" and expects the touch to fall through to "under",
// which has the same rect but lies outside the group.
TEST_F(CanvasRaycast, FadeGroupsAndTargetsDecideWhatCatchesTouches) {
    Image* cover = nullptr;
    FadeGroup* group = nullptr;
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        UiBuilder::AddImage(root, "under", UiPlace::At({0, 0}, {300, 300}));
        // A bare rect with no image: it carries the group over the whole panel and is never the
        // hit itself.
        auto& g = UiBuilder::AddRect(root, "group", UiPlace::Fill());
        group = &g.GetNode().AddComponent<FadeGroup>();
        cover = &UiBuilder::AddImage(g.GetNode(), "cover", UiPlace::At({0, 0}, {300, 300}));
    });
    EXPECT_EQ(Hit({360, 640})->Name(), "cover");
    group->SetAlpha(0); // invisible still blocks: only blocksRaycasts lets touches through
    EXPECT_EQ(Hit({360, 640})->Name(), "cover");
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Hit({360, 640})->Name(), "under");
    // Blocking is restored before the target flag is tried, so each miss of "cover" has a single
    // cause. The steps below restore their state in the same way.
    group->SetBlocksRaycasts(true);
    cover->SetRaycastTarget(false);
    EXPECT_EQ(Hit({360, 640})->Name(), "under");
    cover->SetRaycastTarget(true);
    // The probe is exactly at the centre of "cover", the point a zero scale shrinks it to, so even
    // that point must not count as a hit.
    cover->GetNode().SetLocalScale(Vec3(0)); // hidden by scale
    EXPECT_EQ(Hit({360, 640})->Name(), "under");
    cover->GetNode().SetLocalScale(Vec3(1));
    cover->GetNode().SetActive(false);
    EXPECT_EQ(Hit({360, 640})->Name(), "under");
}

TEST_F(CanvasRaycast, IgnoringParentGroupsAndMasks) {
    FadeGroup* outer = nullptr;
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        auto& o = UiBuilder::AddRect(root, "outer", UiPlace::Fill());
        outer = &o.GetNode().AddComponent<FadeGroup>();
        auto& body = UiBuilder::AddRect(o.GetNode(), "body", UiPlace::Fill());
        // Cuts "body" off from the group state above it; without this, turning off blocking on
        // "outer" would also let touches through "card".
        body.GetNode().AddComponent<FadeGroup>().SetIgnoreParentGroups(true);
        UiBuilder::AddImage(body.GetNode(), "card", UiPlace::At({0, 0}, {100, 100}));
        auto& clip = UiBuilder::AddRect(root, "clip", UiPlace::At({0, 300}, {100, 100}));
        clip.GetNode().AddComponent<RectMask>();
        // Wider than its mask on purpose: the image spans screen x 60 to 660, but the 100-wide
        // mask leaves only 310 to 410. The probe at 560 is therefore inside the image and outside
        // the mask.
        UiBuilder::AddImage(clip.GetNode(), "wide", UiPlace::At({0, 0}, {600, 100}));
    });
    outer->SetBlocksRaycasts(false);
    EXPECT_EQ(Hit({360, 640})->Name(), "card"); // its own group ignores the outer one
    EXPECT_EQ(Hit({360, 340})->Name(), "wide");
    EXPECT_EQ(Hit({360 + 200, 340}), nullptr); // outside the mask
}

// The bar is 400 x 40 before the turn and covers 40 x 400 on screen after it. A test against the
// unrotated rect would give the opposite answer for both probes.
TEST_F(CanvasRaycast, RotatedControlsAreHitInTheirOwnSpace) {
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        auto& bar = UiBuilder::AddImage(root, "bar", UiPlace::At({0, 0}, {400, 40}));
        bar.GetNode().SetLocalEulerDegrees({0, 0, 90}); // now tall and thin
    });
    EXPECT_EQ(Hit({360, 640 - 150})->Name(), "bar");
    EXPECT_EQ(Hit({360 + 150, 640}), nullptr);
}

TEST_F(CanvasRaycast, ClicksNeedDownAndUpOnTheSameButton) {
    int clicks = 0;
    Button* ok = nullptr;
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        ok = &UiBuilder::AddButton(root, "Btn_Ok", UiPlace::At({0, 0}, {200, 100}));
        // The label is made a raycast target so that it, and not the button beneath it, is the
        // node hit. The press then has to find its way up to the parent button.
        UiBuilder::AddText(ok->GetNode(), "label", UiPlace::Fill(), "OK", 30).SetRaycastTarget(true);
        UiBuilder::AddButton(root, "Btn_Other", UiPlace::At({0, 300}, {200, 100}));
    });
    auto sub = ok->OnClick([&] { ++clicks; });
    EXPECT_TRUE(canvas.PointerDown({360, 640})); // on the label: the click goes to its button
    EXPECT_TRUE(ok->IsPressed());
    // Lets a second pass on the canvas clock so that the press animation reaches its full amount
    // of 1.
    canvas.Update(1.0f);
    EXPECT_FLOAT_EQ(ok->PressAmount(canvas.Clock()), 1);
    EXPECT_TRUE(canvas.PointerUp({360, 640}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ok->IsPressed());

    canvas.PointerDown({360, 640});
    // Btn_Other is centred at canvas y 300, which is screen y 640 - 300 = 340. Neither button may
    // count this as a click; the counter watches only Btn_Ok.
    canvas.PointerUp({360, 340}); // released over another button
    EXPECT_EQ(clicks, 1);

    ok->SetInteractable(false);
    canvas.PointerDown({360, 640});
    canvas.PointerUp({360, 640});
    EXPECT_EQ(clicks, 1);
    ok->SetInteractable(true);

    // After Dispose the callback no longer runs, yet Click still returns true: its result does not
    // depend on anyone listening.
    sub.Dispose();
    EXPECT_TRUE(ok->Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(canvas.PointerDown({5, 5})); // the 3D world gets this one
}
} // namespace
} // namespace atelier
