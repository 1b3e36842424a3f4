/*
 * Tests the hit provider built from a camera and a physics world: a screen pixel and a layer mask
 * go in, and the node, uv and point of the surface under the pixel come out. The fixture's quad
 * has both a mesh, which carries the uv, and a box collider. The tests cover a hit at the centre
 * and misses by mask or by position.
 */
#include "engine/paint/SurfaceHitProvider.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
// A unit quad facing the camera, uv (0,0) at its lower left, with a thin box collider on layer 9.
struct PaintHitScene : ::testing::Test {
    Scene scene{"S", 0};
    PhysicsWorld world;
    Camera* camera = nullptr;
    Node* quad = nullptr;

    void SetUp() override {
        Node& camNode = scene.CreateNode("Camera");
        camNode.SetPosition({0, 0, -5});
        camera = &camNode.AddComponent<Camera>();
        // At distance 5 a 30° view reaches tan 15° × 5 ≈ 1.34 units from the axis, past the quad's
        // edge at 1, so a pixel near the corner misses.
        camera->SetFieldOfView(30);
        quad = &scene.CreateNode("Piece");
        quad->SetLayer(9);
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->indices = {0, 1, 2, 0, 2, 3};
        quad->AddComponent<MeshRenderer>().SetMesh(mesh);
        quad->AddComponent<BoxCollider>(world, Vec3(2, 2, 0.02f));
        world.Step(1.0f / 60.0f);
    }
};

TEST_F(PaintHitScene, CentreOfTheScreenLandsInTheMiddleOfTheTexture) {
    auto provider = SurfaceHitProvider::Make(*camera, world);
    auto hit = provider(Vec2(360, 640), 1u << 9);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, quad);
    EXPECT_NEAR(hit->uv.x, 0.5f, 1e-3f);
    EXPECT_NEAR(hit->uv.y, 0.5f, 1e-3f);
    // The collider's near face is at z = -0.01, so a tolerance of 0.001 demands the point on the
    // mesh.
    EXPECT_NEAR(hit->point.z, 0.0f, 1e-3f);
}

TEST_F(PaintHitScene, OtherLayersAndTheEmptyMaskFindNothing) {
    // The centre pixel hits with layer 9, so the first two misses come from the mask.
    auto provider = SurfaceHitProvider::Make(*camera, world);
    EXPECT_FALSE(provider(Vec2(360, 640), 1u << 10).has_value());
    EXPECT_FALSE(provider(Vec2(360, 640), 0).has_value());
    EXPECT_FALSE(provider(Vec2(5, 5), 1u << 9).has_value()); // off the quad
}
} // namespace
} // namespace atelier
