#include "game/presentation/StageScreenPoint.hpp"

#include "../panels/PanelTestKit.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/panels/UITutorialsPanel.hpp"

#include <string>

namespace atelier {
namespace {
// The tutorial hand is put on a stage point through the canvas, as the order bubble and the
// catwalk's score bubbles are; on every screen shape it must be drawn over the pixel where the
// stage camera, rendering a frame of that size, shows the point.
class StageScreenPointTest : public paneltest::PanelFixture {
protected:
    StageScreenPointTest() {
        Node& eye = stage.CreateNode("Main Camera");
        eye.SetPosition({0.3f, 1.2f, -3.0f});
        eye.SetRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, 1.0f, 0) - eye.Position()), Vec3(0, 1, 0)));
        camera = &eye.AddComponent<Camera>();
        camera->SetFieldOfView(40);
        panels.Register<UITutorialsPanel>([this] {
            return std::make_unique<UITutorialsPanel>(cache, scheduler, tweens, [this](const Vec3& p) {
                return StageScreenPoint(*camera, panels.GetCanvas(), p);
            });
        });
    }
    Scene stage{"MainScene", 1};
    Camera* camera = nullptr;
};
} // namespace

TEST_F(StageScreenPointTest, TheHandCoversItsStagePointOnEveryScreenShape) {
    const Vec3 point(-0.25f, 0.7f, 0.1f);
    for (const Vec2 screen : {Vec2(720, 1280), Vec2(1080, 1920), Vec2(900, 1280), Vec2(720, 1600)}) {
        const std::string shape = std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y));
        panels.GetCanvas().SetScreenSize(screen);
        auto& p = panels.Open<UITutorialsPanel>(PanelLayer::BelowPage, UITutorialsPanelData{point, point + Vec3(0.4f, 0, 0)});
        Seconds(1.05f); // the hand rests on its start point before it moves
        panels.GetCanvas().Layout();
        const Vec2 drawn = panels.GetCanvas().WorldToScreen(p.Gesture().Position());
        const Vec3 seen = camera->WorldToScreenPoint(point, screen);
        EXPECT_NEAR(drawn.x, seen.x, 0.75f) << shape;
        EXPECT_NEAR(drawn.y, seen.y, 0.75f) << shape;
        panels.Close<UITutorialsPanel>();
        Frames(2);
    }
}
} // namespace atelier
