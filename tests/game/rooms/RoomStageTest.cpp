/*
 * Builds the room stage on the objects of a real stage rig and checks where the shop lands and
 * which physics world the room parents lead to. The fixture prepares everything but the stage:
 * each test calls RoomStage::Build itself, since one rig accepts a single build.
 */
#include "game/rooms/RoomStage.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/rooms/EmptyRoom.hpp"
#include "game/rooms/RoomAssets.hpp"
#include "game/rooms/RoomPhysics.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace atelier;

namespace {
class RoomStageTest : public ::testing::Test {
protected:
    RoomStageTest() { RegisterRoomAssets(cache); }

    AssetDatabase database{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{database};
    PhysicsWorld world;
    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    // Declared after the scene and the heights because its initializer uses both.
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
};

TEST_F(RoomStageTest, BuildsTheShopUnderTheIdleRoomAndGivesEveryRoomParentThePhysicsWorld) {
    RoomStage& rooms = RoomStage::Build(stage, cache, world);
    Node& shop = rooms.Shop();
    EXPECT_EQ(shop.Name(), "Room_Shop");
    EXPECT_EQ(shop.Parent(), &stage.idleRoom);
    EXPECT_NE(shop.GetComponent<EmptyRoom>(), nullptr);
    // At the shop height, where the idle cameras look.
    EXPECT_FLOAT_EQ(shop.Position().y, heights.IdleBasePos_Y);
    for (Node* parent : {&stage.idleRoom, &stage.gameRoom, &stage.catwalkRoom}) {
        auto* physics = parent->GetComponent<RoomPhysics>();
        ASSERT_NE(physics, nullptr) << parent->Name();
        // Compares addresses: a parent with a world of its own would fail here.
        EXPECT_EQ(&physics->World(), &world);
    }
}

TEST_F(RoomStageTest, ASecondBuildIsRefusedRatherThanStackingTwoShops) {
    RoomStage::Build(stage, cache, world);
    EXPECT_THROW(RoomStage::Build(stage, cache, world), std::logic_error);
    // Counted after the throw, so the refused build must not have left a second shop behind.
    EXPECT_EQ(stage.idleRoom.ChildCount(), 1u);
}
} // namespace
