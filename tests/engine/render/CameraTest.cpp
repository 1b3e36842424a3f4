/*
 * Checks how a camera projects points, which lens values it refuses, how a shadow box fits its
 * view and how the screen is letterboxed. The camera tests share a fixture with one scene and one
 * camera node, and those that project first pose the node. World points go to pixels and back
 * through one reference screen size. The layout test needs no scene.
 */
#include "engine/render/Camera.hpp"

#include "engine/render/ScreenLayout.hpp"
#include "engine/render/ShadowFrustum.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
class CameraFixture : public testing::Test {
protected:
    // Members initialise in declaration order, so scene must stay above node, and node above
    // camera.
    CameraFixture() : node(scene.CreateNode("Camera")), camera(node.AddComponent<Camera>()) {}
    Scene scene{"Camera", 0};
    Node& node;
    Camera& camera;
    const Vec2 screen = ScreenLayout::ReferenceSize();
};

TEST_F(CameraFixture, ScreenPointsHaveTheOriginTopLeftAndPlusXToTheRight) {
    node.SetPosition({0, 0, -5});
    const Vec3 centre = camera.WorldToScreenPoint({0, 0, 0}, screen);
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 640, 1e-3);
    // z is the distance ahead of the camera: the origin is 5 units in front of z = -5, while a
    // point at z = -10 lies behind and gives a negative value.
    EXPECT_NEAR(centre.z, 5, 1e-4);
    const Vec3 rightUp = camera.WorldToScreenPoint({1, 1, 0}, screen);
    EXPECT_GT(rightUp.x, 360);
    EXPECT_LT(rightUp.y, 640);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -10}, screen).z, 0);
}

TEST_F(CameraFixture, ScreenRayGoesBackThroughTheWorldPoint) {
    struct Case {
        bool ortho;
        Vec3 position;
        Vec3 euler;
        Vec3 world;
    };
    const Case cases[] = {
        {false, {0, 1, -5}, {10, 0, 0}, {0.4f, 0.6f, 1.0f}},
        {false, {2, 101, -1}, {0, 30, 0}, {2.5f, 101.2f, 1.0f}},
        {true, {0, 8, 0}, {90, 0, 0}, {1.0f, 0.0f, -2.0f}},
    };
    for (const Case& c : cases) {
        camera.SetOrthographic(c.ortho);
        node.SetPosition(c.position);
        node.SetLocalEulerDegrees(c.euler);
        const Vec3 p = camera.WorldToScreenPoint(c.world, screen);
        const ScreenRay ray = camera.ScreenPointToRay({p.x, p.y}, screen);
        const Vec3 toPoint = c.world - ray.origin;
        const float along = glm::dot(toPoint, ray.direction);
        // Removing the part along the ray leaves the point's perpendicular distance to it,
        // wherever the ray starts. This needs a unit direction.
        EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0.0f, 1e-3f) << "ortho " << c.ortho;
        EXPECT_GT(along, 0.0f);
    }
}

TEST_F(CameraFixture, RejectsImpossibleLensValues) {
    // Both ends of the range are refused, not only values beyond them.
    EXPECT_THROW(camera.SetFieldOfView(0), std::invalid_argument);
    EXPECT_THROW(camera.SetFieldOfView(180), std::invalid_argument);
    EXPECT_THROW(camera.SetOrthographicSize(-1), std::invalid_argument);
    EXPECT_THROW(camera.SetClipPlanes(1, 0.5f), std::invalid_argument);
    EXPECT_THROW(camera.SetTargetTexture(std::make_shared<Texture>("Plain", 4, 4)), std::invalid_argument);
    EXPECT_NO_THROW(camera.SetTargetTexture(std::make_shared<Texture>(Texture::RenderTarget("RT", 4, 4))));
}

TEST_F(CameraFixture, ShadowBoxHoldsTheViewUpToTheShadowDistance) {
    node.SetPosition({0, 1.5f, -3});
    node.SetLocalEulerDegrees({15, 0, 0});
    const Vec3 lightDir = glm::normalize(Vec3(0.3f, -1.0f, 0.4f));
    const ShadowFrustum sf = ShadowFrustum::Fit(camera, 0.5625f, lightDir, 10.0f, 2048);
    // A point at the shadow distance on the view axis lands inside the shadow map.
    const Vec3 far = node.Position() + node.Forward() * 9.9f;
    // 9.9 stays just inside the shadow distance of 10.
    const Vec4 clip = sf.lightViewProjection * Vec4(far, 1.0f);
    EXPECT_LE(std::abs(clip.x / clip.w), 1.0f);
    EXPECT_LE(std::abs(clip.y / clip.w), 1.0f);
    EXPECT_LE(std::abs(clip.z / clip.w), 1.0f);
    EXPECT_NEAR(sf.texelWorldSize, 2.0f * sf.radius / 2048.0f, 1e-6f);
}

TEST(ScreenLayout, LetterboxesTheReferenceAspect) {
    struct Case {
        int w, h;
        PixelRect box;
    };
    const Case cases[] = {
        {405, 720, {0, 0, 405, 720}},
        {1000, 1280, {140, 0, 720, 1280}},
        {720, 1600, {0, 160, 720, 1280}},
    };
    for (const Case& c : cases) {
        // At 1000 x 1280 the 9:16 box is 720 wide, which leaves (1000 - 720) / 2 = 140 on each
        // side.
        const PixelRect b = ScreenLayout::Letterbox(c.w, c.h);
        EXPECT_EQ(b.x, c.box.x);
        EXPECT_EQ(b.y, c.box.y);
        EXPECT_EQ(b.w, c.box.w);
        EXPECT_EQ(b.h, c.box.h);
    }
    const Vec2 p = ScreenLayout::DrawableToReference({500, 640}, 1000, 1280);
    EXPECT_NEAR(p.x, 360, 1e-3);
    EXPECT_NEAR(p.y, 640, 1e-3);
    // A point in the left bar is not clamped: 10 - 140 is below zero.
    EXPECT_LT(ScreenLayout::DrawableToReference({10, 640}, 1000, 1280).x, 0);
}
} // namespace
} // namespace atelier
