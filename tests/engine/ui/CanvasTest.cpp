/*
 * Checks the arithmetic that links screen pixels, canvas units and world space. The scaling tests
 * set a screen size and compare the scale factor and canvas size with hand-computed values. The
 * conversion tests run Layout first, then send one point along separate routes (canvas, UI camera,
 * raw view-projection) and expect the same pixel from each. The last test does without a canvas
 * and takes UiProjection through a perspective camera and back.
 */
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/UiProjection.hpp"
#include "engine/ui/UiRoot.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
// One screen in pixels with the scale factor and canvas size expected for it. The scale is the
// smaller of width / 720 and height / 1280, and the canvas is the screen divided by it. For 1280 x
// 720 that is min(1.78, 0.5625) = 0.5625, giving a canvas 1280 / 0.5625 = 2275.56 wide and 1280
// high.
struct ScreenCase {
    Vec2 screen;
    float scale;
    Vec2 canvas;
};

class CanvasScaling : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaling, ExpandKeepsTheWholeReferenceAreaVisible) {
    const ScreenCase& c = GetParam();
    PanelManager pm;
    Canvas& canvas = pm.GetCanvas();
    canvas.SetScreenSize(c.screen);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.CanvasSize().x, c.canvas.x, 0.05f);
    EXPECT_NEAR(canvas.CanvasSize().y, c.canvas.y, 0.05f);
    // The small allowance absorbs rounding in the division by the scale; the canvas may grow
    // beyond the reference size but not shrink below it.
    EXPECT_GE(canvas.CanvasSize().x + 1e-3f, 720);
    EXPECT_GE(canvas.CanvasSize().y + 1e-3f, 1280);

    // A full-screen panel root covers the screen exactly; a corner-pinned control stays in its corner.
    canvas.Layout();
    Node& layer = pm.Ui().LayerRoot(PanelLayer::Common);
    // Anchors and pivot all sit at the top-right corner, and the offset of -10 on both axes pulls
    // the rect inwards. At 1080 x 1920 the scale is 1.5, so its right edge lands at 1080 - 15 =
    // 1065 and its top edge at 15.
    auto& corner = UiBuilder::AddRect(layer, "corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    // The corner was added after the first pass, so a second one places it before its rect is
    // read.
    canvas.Layout();
    const UiRect full = canvas.ScreenRectOf(*layer.GetComponent<RectTransform>());
    EXPECT_NEAR(full.width, c.screen.x, 0.01f);
    EXPECT_NEAR(full.height, c.screen.y, 0.01f);
    const UiRect r = canvas.ScreenRectOf(corner);
    EXPECT_NEAR(r.x + r.width, c.screen.x - 10 * c.scale, 0.01f);
    // Screen y grows downwards, so r.y is the top edge and the inset appears as a positive
    // distance.
    EXPECT_NEAR(r.y, 10 * c.scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{{405, 720}, 0.5625f, {720, 1280}},
                                           ScreenCase{{720, 1280}, 1.0f, {720, 1280}},
                                           ScreenCase{{1080, 1920}, 1.5f, {720, 1280}},
                                           ScreenCase{{1280, 720}, 0.5625f, {2275.56f, 1280}}, // landscape: wider
                                           ScreenCase{{720, 1600}, 1.0f, {720, 1600}}),         // taller phone
                         [](const ::testing::TestParamInfo<ScreenCase>& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The cast to int keeps out the decimal point std::to_string
                             // would write for a float, giving names such as "405x720".
                             return std::to_string(static_cast<int>(i.param.screen.x)) + "x" +
                                    std::to_string(static_cast<int>(i.param.screen.y));
                         });

// The width ratio is 1440 / 720 = 2 and the height ratio 1280 / 1280 = 1. Halfway in log space is
// 2^0.5, about 1.414; plain linear blending would give 1.5.
TEST(Canvas, MatchWidthOrHeightInterpolatesInLogSpace) {
    PanelManager pm;
    Canvas& c = pm.GetCanvas();
    c.SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    c.SetScreenSize({1440, 1280}); // twice as wide, same height
    c.SetMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 2);
    c.SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 1);
    c.SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(c.ScaleFactor(), std::sqrt(2.0f), 1e-5f);
}

// Pins the defaults of a fresh UiRoot, before any screen size or layout is set. The camera is a
// child of the root, so its position is relative to the root and moves with it.
TEST(Canvas, UiRootIsPlacedAwayFromTheStage) {
    PanelManager pm;
    UiRoot& ui = pm.Ui();
    EXPECT_EQ(ui.RootNode().LocalPosition(), Vec3(-100, -100, 0));
    EXPECT_EQ(ui.CameraNode().LocalPosition(), Vec3(0, 0, -1000));
    EXPECT_EQ(ui.CameraNode().Parent(), &ui.RootNode());
    EXPECT_EQ(ui.GetCanvas().ReferenceResolution(), Vec2(720, 1280));
    EXPECT_EQ(ui.GetCanvas().MatchWidthOrHeight(), 0);
    EXPECT_EQ(ui.GetCanvas().GetScreenMatchMode(), ScreenMatchMode::Expand);
    EXPECT_EQ(ui.RootNode().Layer(), UiRoot::UiLayer);
    // Layers are stacked bottom first under the canvas.
    EXPECT_EQ(ui.LayerRoot(PanelLayer::BelowPage).SiblingIndex(), 0);
    EXPECT_EQ(ui.LayerRoot(PanelLayer::AlwaysOnTop).SiblingIndex(), 5);
}

TEST(Canvas, ScreenCanvasAndWorldConversionsAgreeWithTheUiCamera) {
    PanelManager pm;
    Canvas& canvas = pm.GetCanvas();
    canvas.SetScreenSize({1080, 1920});
    canvas.Layout();
    const Vec2 screen(270, 480); // a quarter in from the top-left
    // At scale 1.5 the pixel is 180 x 320 canvas units from the top-left. Measured from the centre
    // of a 720 x 1280 canvas with y up, that is (180 - 360, 640 - 320) = (-180, 320).
    EXPECT_EQ(canvas.ScreenToCanvas(screen), Vec2(-180, 320));
    EXPECT_EQ(canvas.CanvasToScreen(canvas.ScreenToCanvas(screen)), screen);

    Vec3 world;
    // Asserted, not just expected, because world is only worth checking once the conversion has
    // succeeded.
    ASSERT_TRUE(canvas.ScreenToWorldInRect(*pm.Ui().LayerRoot(PanelLayer::Common).GetComponent<RectTransform>(), screen, world));
    // The canvas sits at the UI root with its small world scale.
    EXPECT_NEAR(world.x, -100 - 180 * Canvas::WorldUnitsPerCanvasUnit, 1e-4f);
    EXPECT_NEAR(world.y, -100 + 320 * Canvas::WorldUnitsPerCanvasUnit, 1e-4f);
    EXPECT_NEAR(canvas.WorldToScreen(world).x, screen.x, 1e-2f);
    EXPECT_NEAR(canvas.WorldToScreen(world).y, screen.y, 1e-2f);

    // The UI camera's view-projection sends the same world point to the same pixel.
    const Vec3 p = UiProjection::WorldToScreenPoint(pm.Ui().CameraViewProjection(), Viewport{0, 0, 1080, 1920}, world);
    EXPECT_NEAR(p.x, screen.x, 1e-2f);
    EXPECT_NEAR(p.y, screen.y, 1e-2f);
}

// The UI camera draws the panels' 3D models; it must see them where the canvas draws its
// pictures, on any screen shape, after the canvas grew along the longer side.
TEST(Canvas, UiCameraSeesPanelModelsWhereTheCanvasDrawsThem) {
    // One screen with the reference shape, one taller and one wider. 1080 x 2400 scales by 1.5 to
    // a 720 x 1600 canvas; 1536 x 2048 scales by 1.6 to 960 x 1280. A camera fitted to a fixed 720
    // x 1280 area would miss on the last two.
    const Vec2 screens[] = {{720, 1280}, {1080, 2400}, {1536, 2048}};
    for (const Vec2 screen : screens) {
        PanelManager pm;
        Canvas& canvas = pm.GetCanvas();
        canvas.SetScreenSize(screen);
        UiDrawList list;
        pm.BuildDrawList(list);
        Node& anchor = UiBuilder::AddRect(pm.Ui().LayerRoot(PanelLayer::PopUp), "Anchor", UiPlace::At({-200, 300}, {10, 10})).GetNode();
        // The anchor was created after the draw list was built, so it needs this pass before its
        // world position is read.
        canvas.Layout();
        const Camera& cam = pm.Ui().UiCamera();
        const Vec3 p = cam.WorldToScreenPoint(anchor.Position(), screen);
        const Vec2 expected = canvas.WorldToScreen(anchor.Position());
        EXPECT_NEAR(p.x, expected.x, 0.05f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(p.y, expected.y, 0.05f) << screen.x << "x" << screen.y;
        // z is compared with the near plane as a distance from the camera, so a larger value means
        // the anchor is not clipped at the front.
        EXPECT_GT(p.z, cam.NearClip());
        EXPECT_TRUE(cam.DrawsOverUi());
        EXPECT_EQ(cam.SortingLayer(), UiRoot::ForwardSortingLayer);
        // A single bit: this camera draws nodes on the UI layer and no others.
        EXPECT_EQ(cam.CullingMask(), 1u << UiRoot::UiLayer);
    }
}

TEST(UiProjection, PerspectiveCameraRoundTrip) {
    const Mat4 proj = glm::perspective(glm::radians(60.0f), 720.0f / 1280.0f, 0.1f, 100.0f);
    const Mat4 view = glm::lookAt(Vec3(0, 1, 10), Vec3(0, 1, 0), Vec3(0, 1, 0));
    const Mat4 vp = proj * view;
    const Viewport port{0, 0, 720, 1280};
    const Vec3 centre = UiProjection::WorldToScreenPoint(vp, port, Vec3(0, 1, 0));
    EXPECT_NEAR(centre.x, 360, 1e-3f);
    EXPECT_NEAR(centre.y, 640, 1e-3f);
    // z is the distance along the view direction, not a 0 to 1 depth: the camera stands at z = 10
    // and the point at z = 0.
    EXPECT_NEAR(centre.z, 10, 1e-3f);
    const Vec3 above = UiProjection::WorldToScreenPoint(vp, port, Vec3(0, 2, 0));
    EXPECT_LT(above.y, 640); // up in the world is up on the screen (smaller y)
    // Only the pixel goes back in and the depth is dropped, so the inverse gives a ray and not a
    // point. The pixel is about y = 529, since 640 - 640 / (10 * tan 30°) = 529.
    const UiRay ray = UiProjection::ScreenPointToRay(glm::inverse(vp), port, Vec2(above));
    // Solves origin.z + t * direction.z = 0 to meet the plane z = 0 in which the original point
    // lay. The division is valid because the camera looks along -z.
    const float t = (0 - ray.origin.z) / ray.direction.z;
    const Vec3 hit = ray.origin + ray.direction * t;
    EXPECT_NEAR(hit.y, 2, 1e-3f);
}
} // namespace
} // namespace atelier
