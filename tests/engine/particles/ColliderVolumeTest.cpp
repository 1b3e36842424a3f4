/*
 * Tests ColliderVolume, which takes the world-space shape of a box or sphere collider and answers
 * point, segment and bounds queries on it. The tests place a collider on a moved and scaled node
 * and take its volume afterwards. Expected values come from the node's transform, from the physics
 * world's ray cast on the same collider, or from radii worked out by hand.
 */
#include "engine/particles/ColliderVolume.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

using namespace atelier;

namespace {
class ColliderVolumeTest : public ::testing::Test {
protected:
    // Declared before the scene, so it outlives the colliders that were created with it.
    PhysicsWorld world;
    Scene scene{"volumes", 0};
};

// A box turned 45° about y and scaled ×2 on x: the volume follows its node exactly, and the
// segment test agrees with the physics world's ray cast.
TEST_F(ColliderVolumeTest, ATurnedScaledBoxMatchesThePhysicsShape) {
    Node& n = scene.CreateNode("box");
    n.SetLocalPosition(Vec3(0, 0, 3));
    n.SetLocalEulerDegrees(Vec3(0, 45, 0));
    n.SetLocalScale(Vec3(2, 1, 1));
    auto& box = n.AddComponent<BoxCollider>(world, Vec3(1), Vec3(0, 0.25f, 0));
    auto v = ColliderVolume::Of(box);
    ASSERT_TRUE(v);

    // In node space the box spans ±0.5 in x and z and, shifted by 0.25, -0.25 to 0.75 in y. The
    // points sit just inside a corner, past the x side and above the top.
    EXPECT_TRUE(v->Contains(n.TransformPoint(Vec3(0.45f, 0.7f, 0.45f))));
    EXPECT_FALSE(v->Contains(n.TransformPoint(Vec3(0.55f, 0.25f, 0))));
    EXPECT_FALSE(v->Contains(n.TransformPoint(Vec3(0, 0.8f, 0))));

    struct Seg {
        Vec3 from, to;
    };
    const Seg segs[] = {{{0, 0.2f, 0}, {0, 0.2f, 6}}, {{3, 0.5f, 3.5f}, {-3, 0.5f, 2.5f}}, {{0.3f, -2, 3}, {0.3f, 2, 3}}};
    for (const Seg& s : segs) {
        auto mine = v->Intersect(s.from, s.to);
        auto physics = world.Raycast(Ray{s.from, s.to - s.from}, glm::length(s.to - s.from));
        ASSERT_TRUE(mine && physics);
        EXPECT_NEAR(glm::distance(mine->point, physics->point), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(mine->normal, physics->normal), 1.0f, 1e-3f);
        // The fraction runs from 0 to 1 along the segment, so it needs the length to become a
        // distance. The upright segment meets the bottom at y = -0.25, after 1.75 of 4 units, or
        // 0.4375.
        EXPECT_NEAR(mine->fraction * glm::length(s.to - s.from), physics->distance, 1e-3f);
    }
    EXPECT_FALSE(v->Intersect(Vec3(0, 0, 0), Vec3(0, 0, 1))) << "stops short";
    EXPECT_FALSE(v->Intersect(n.Position(), Vec3(0, 0, 9))) << "starting inside is no entry";
    EXPECT_LE(v->Min().x, n.TransformPoint(Vec3(-0.5f, 0, 0.5f)).x + 1e-5f);
    // The scaled half sizes 1 and 0.5, turned by 45°, put this corner at x ≈ 1.5 × 0.707 ≈ 1.06;
    // larger bounds would pass as well.
    EXPECT_GE(v->Max().x, n.TransformPoint(Vec3(0.5f, 0, 0.5f)).x - 1e-5f);
}

TEST_F(ColliderVolumeTest, ASphereTakesTheLargestScaleAxis) {
    Node& n = scene.CreateNode("sphere");
    n.SetLocalPosition(Vec3(1, 0, 0));
    n.SetLocalScale(Vec3(1, 3, 1));
    auto& sphere = n.AddComponent<SphereCollider>(world, 0.5f);
    auto v = ColliderVolume::Of(sphere);
    ASSERT_TRUE(v);
    // Radius 0.5 times the largest scale, 3, is 1.5, so the sphere ends at x = 2.5 although x
    // itself is not scaled.
    EXPECT_TRUE(v->Contains(Vec3(2.4f, 0, 0)));
    EXPECT_FALSE(v->Contains(Vec3(2.6f, 0, 0)));
    auto hit = v->Intersect(Vec3(1, 5, 0), Vec3(1, -5, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
}
} // namespace
