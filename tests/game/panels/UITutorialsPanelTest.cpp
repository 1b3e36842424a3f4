#include "PanelTestKit.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiProjection.hpp"
#include "game/panels/UITutorialsPanel.hpp"

namespace atelier {
namespace {
class UITutorialsPanelTest : public paneltest::PanelFixture {
protected:
    // A main camera looking at the stage; tests move it to check the hand's path is fixed.
    Vec3 eye{0, 1, 10};
    Vec2 WorldToScreen(const Vec3& p) const {
        const Mat4 vp = glm::perspective(glm::radians(60.0f), 720.0f / 1280.0f, 0.1f, 100.0f) *
                        glm::lookAt(eye, eye - Vec3(0, 0, 10), Vec3(0, 1, 0));
        return Vec2(UiProjection::WorldToScreenPoint(vp, Viewport{}, p));
    }
    UITutorialsPanel& Open(Vec3 from, Vec3 to) {
        if (!panels.GetNamed("UITutorialsPanel"))
            panels.Register<UITutorialsPanel>([this] {
                return std::make_unique<UITutorialsPanel>(cache, scheduler, tweens, [this](const Vec3& p) { return WorldToScreen(p); });
            });
        return panels.Open<UITutorialsPanel>(PanelLayer::BelowPage, UITutorialsPanelData{from, to});
    }
    Vec2 HandOnScreen(UITutorialsPanel& p) const { return panels.GetCanvas().WorldToScreen(p.Gesture().Position()); }
};

TEST_F(UITutorialsPanelTest, TheHandSwipesFromStartToEndAndLoops) {
    const Vec3 a(-1, 1, 0), b(1, 1, 0);
    auto& p = Open(a, b);
    EXPECT_EQ(p.Img_Gesture().GetSprite().name, "小手-1");
    EXPECT_FALSE(p.Img_Gesture().RaycastTarget());
    Seconds(0.5f);
    EXPECT_EQ(p.Gesture().LocalPosition(), UITutorialsPanel::HiddenPosition); // hidden for the first second
    Seconds(0.55f);
    // At the start point, open hand, no light yet.
    EXPECT_NEAR(HandOnScreen(p).x, WorldToScreen(a).x, 0.5f);
    EXPECT_NEAR(HandOnScreen(p).y, WorldToScreen(a).y, 0.5f);
    EXPECT_EQ(p.Img_Light().GetNode().LocalScale(), Vec3(0));
    Seconds(0.3f); // pressing
    EXPECT_EQ(p.Img_Gesture().GetSprite().name, "小手-2");
    Seconds(0.2f);
    EXPECT_NEAR(p.Img_Light().GetNode().LocalScale().x, 1, 0.05f);

    const float d = glm::length(Vec2(p.EndPointUI()) - Vec2(p.StartPointUI()));
    ASSERT_GT(d, 0.5f); // the swipe covers a good part of the screen...
    ASSERT_LT(d, 5.0f); // ...in the panel plane's world units, so it lasts about a second
    Seconds(d * 0.5f + 0.05f);
    EXPECT_NEAR(HandOnScreen(p).x, WorldToScreen(b).x, 0.5f);
    Seconds(0.2f); // then hidden for half a second
    EXPECT_EQ(p.Gesture().LocalPosition(), UITutorialsPanel::HiddenPosition);
    Seconds(0.5f); // and round again
    EXPECT_NEAR(HandOnScreen(p).x, WorldToScreen(a).x, 0.5f);
    EXPECT_EQ(p.Img_Gesture().GetSprite().name, "小手-1");

    // Moving the camera does not move the path: the points were converted once.
    const Vec2 startOnScreen = WorldToScreen(a);
    eye = Vec3(3, 2, 8);
    ASSERT_GT(glm::length(WorldToScreen(a) - startOnScreen), 50);
    Seconds(1.2f + d * 0.5f + 0.1f); // one more cycle, into its still start
    EXPECT_NEAR(HandOnScreen(p).x, startOnScreen.x, 0.5f);
    EXPECT_NEAR(HandOnScreen(p).y, startOnScreen.y, 0.5f);
}

TEST_F(UITutorialsPanelTest, CoincidingPointsPressOnTheSpot) {
    const Vec3 a(0.5f, 1.5f, 0);
    auto& p = Open(a, a);
    Seconds(1.0f + 0.3f + 0.2f); // start, press
    const Vec2 at = HandOnScreen(p);
    Seconds(0.15f);
    EXPECT_NEAR(HandOnScreen(p).x, at.x, 1e-3f); // no swipe
    Seconds(0.1f);                               // 0.2 s after the press phase: hidden
    EXPECT_EQ(p.Gesture().LocalPosition(), UITutorialsPanel::HiddenPosition);
}

TEST_F(UITutorialsPanelTest, ClosingStopsTheLoopAndItsTweens) {
    auto& p = Open({-1, 1, 0}, {1, 1, 0});
    Seconds(1.6f); // mid-swipe: the light pulses endlessly, the hand moves
    ASSERT_TRUE(tweens.IsTweening(&p.Gesture()));
    panels.Close<UITutorialsPanel>();
    EXPECT_FALSE(tweens.IsTweening(&p.Gesture()));
    EXPECT_FALSE(tweens.IsTweening(&p.Img_Light().GetNode()));
    const Vec3 at = p.Gesture().LocalPosition();
    Seconds(3);
    EXPECT_EQ(p.Gesture().LocalPosition(), at);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    // Opening again starts a fresh loop, hidden first.
    Open({0, 0, 0}, {1, 0, 0});
    Frame();
    EXPECT_EQ(p.Gesture().LocalPosition(), UITutorialsPanel::HiddenPosition);
}
} // namespace
} // namespace atelier
