/*
 * Checks how room surfaces get their colliders: a surface needs a RoomPhysics above it and takes
 * its collider during a scene update, not when the template is built. Each test therefore
 * instantiates a room, updates the scene and only then looks at the surfaces or casts rays at
 * them.
 */
#include "game/rooms/RoomSurface.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Scene.hpp"
#include "game/rooms/MakeNecklaceRoom.hpp"
#include "game/rooms/RoomPhysics.hpp"
#include "game/rooms/RoomTemplates.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace atelier;

namespace {
constexpr float kSurfaceFrame = 1.0f / 60.0f;

class RoomSurfaceTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    Scene scene{"MainScene", 1};
    Node& gameRoom = scene.CreateNode("GameRoom");
};

TEST_F(RoomSurfaceTest, GemsPouredOnTheNecklaceTableLandOnItsTop) {
    gameRoom.AddComponent<RoomPhysics>(world);
    Node& root = RoomTemplates::NecklaceTable(scene, &gameRoom);
    scene.Update(kSurfaceFrame); // surfaces take their colliders when they start
    auto& room = *root.GetComponent<MakeNecklaceRoom>();
    for (const Node* spawn : room.PointsCreatePearl()) {
        // Straight down from the spawn point, at most 2 units, the way a poured gem falls.
        const auto hit = world.Raycast({spawn->Position(), {0, -1, 0}}, 2.0f);
        ASSERT_TRUE(hit.has_value()) << spawn->Name() << " pours gems into nothing";
        EXPECT_NEAR(hit->point.y, 0.78f, 0.01f) << spawn->Name();
        // The hit must belong to a room surface, not to some other collider at the same height.
        EXPECT_NE(hit->node->GetComponent<RoomSurface>(), nullptr);
    }
}

TEST_F(RoomSurfaceTest, ARoomMovedUnderItsParentAfterInstantiationStillGetsItsColliders) {
    gameRoom.AddComponent<RoomPhysics>(world);
    Node& root = RoomTemplates::PuzzleTable(scene, nullptr);
    root.SetParent(&gameRoom, false);
    scene.Update(kSurfaceFrame);
    // The second update must not add another collider; the count of one per node below checks
    // that.
    scene.Update(kSurfaceFrame);
    std::vector<RoomSurface*> surfaces;
    root.GetComponentsInChildren(surfaces, true);
    ASSERT_FALSE(surfaces.empty());
    for (RoomSurface* s : surfaces) {
        ASSERT_NE(s->Collider(), nullptr) << s->GetNode().Name();
        EXPECT_EQ(s->Collider()->Size(), s->Size());
        EXPECT_EQ(s->GetNode().GetComponents<BoxCollider>().size(), 1u);
    }
}

TEST_F(RoomSurfaceTest, WithoutPhysicsAboveItARoomHasNoColliders) {
    // The parent carries no RoomPhysics here, and the update must still pass without an error.
    Node& root = RoomTemplates::NailCloseUp(scene, &gameRoom);
    scene.Update(kSurfaceFrame);
    std::vector<RoomSurface*> surfaces;
    root.GetComponentsInChildren(surfaces, true);
    ASSERT_FALSE(surfaces.empty());
    for (RoomSurface* s : surfaces) EXPECT_EQ(s->Collider(), nullptr);
}
} // namespace
