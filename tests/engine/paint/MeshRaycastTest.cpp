#include "engine/paint/MeshRaycast.hpp"

#include "PaintTestKit.hpp"
#include "engine/paint/SeamFixer.hpp"

#include <gtest/gtest.h>

using namespace atelier;
using namespace atelier::painttest;

TEST(MeshRaycast, FindsTheNearestTriangleWithItsUvInWorldUnits) {
    auto mesh = OneIslandMesh({0, 0, 1, 1});
    AddQuad(*mesh, 0, 1, {0, 0, 1, 1});
    for (std::size_t v = 4; v < 8; ++v)
        mesh->positions[v].z = -0.5f; // a second sheet in front
    // Placed 3 units along +z and scaled by 2: the front sheet is at world z = 2, the square spans 2 units.
    Mat4 place = glm::translate(Mat4(1), Vec3(0, 0, 3)) * glm::scale(Mat4(1), Vec3(2));

    auto hit = MeshRaycast::Cast(*mesh, place, {0.5f, 1.5f, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_GE(hit->triangle, 2u) << "the front sheet";
    EXPECT_NEAR(hit->distance, 12.0f, 1e-4f);
    EXPECT_NEAR(hit->uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hit->uv.y, 0.75f, 1e-5f);
    EXPECT_NEAR(hit->barycentric.x + hit->barycentric.y + hit->barycentric.z, 1.0f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 2.0f, 1e-4f);

    EXPECT_FALSE(MeshRaycast::Cast(*mesh, place, {0.5f, 1.5f, -10}, {0, 0, 1}, 11.9f))
        << "beyond the ray's length";
    EXPECT_FALSE(MeshRaycast::Cast(*mesh, place, {2.5f, 1.5f, -10}, {0, 0, 1})) << "beside the square";
}

// The seam fixer's strips have no area: rays only ever land on the real triangles.
TEST(MeshRaycast, NeverHitsSeamBorderStrips) {
    auto plain = TwoIslandMesh();
    auto fixed = SeamFixer::Generate(*plain, 0, 1e-6f, 0.05f);
    ASSERT_GT(fixed->TriangleCount(), plain->TriangleCount());
    for (float x = 0.005f; x < 2; x += 0.0625f)
        for (float y = 0.005f; y < 1; y += 0.0625f) {
            auto hit = MeshRaycast::Cast(*fixed, Mat4(1), {x, y, -1}, {0, 0, 1});
            ASSERT_TRUE(hit) << x << "," << y;
            ASSERT_LT(hit->triangle, plain->TriangleCount());
        }
}
