#include "game/rooms/RoomTemplates.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/rooms/CatwalkView.hpp"
#include "game/rooms/DyeNailsRoom.hpp"
#include "game/rooms/EmptyRoom.hpp"
#include "game/rooms/MakeNecklaceRoom.hpp"
#include "game/rooms/PuzzleRoom.hpp"
#include "game/rooms/RoomAssets.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace atelier;

namespace {
// Every point a step reaches for must be a node of this very room (not of another instance).
void ExpectInRoom(const Node& point, const Node& room, const std::string& what) {
    EXPECT_TRUE(point.IsDescendantOf(room)) << what << " is not inside " << room.Name();
}

struct TemplateCase {
    const char* name;
    // Checks the room's view and its points on an instantiated root.
    std::function<void(Node& root)> check;
};

void ExpectEmpty(Node& root) {
    EXPECT_NE(root.GetComponent<EmptyRoom>(), nullptr);
    EXPECT_NE(dynamic_cast<IRoomEmpty*>(root.GetComponent<RoomView>()), nullptr);
}

void ExpectNecklace(Node& root) {
    auto* view = root.GetComponent<MakeNecklaceRoom>();
    ASSERT_NE(view, nullptr);
    IRoomMakeNecklace& room = *view;
    ExpectInRoom(room.PointBox(), root, "PointBox");
    ExpectInRoom(room.PointJewelryRack(), root, "PointJewelryRack");
    ExpectInRoom(room.PointRope(), root, "PointRope");
    ASSERT_FALSE(room.PointsCreatePearl().empty());
    std::set<const Node*> distinct;
    for (const Node* p : room.PointsCreatePearl()) {
        ASSERT_NE(p, nullptr);
        ExpectInRoom(*p, root, "a PointsCreatePearl entry");
        distinct.insert(p);
        // Gems are poured from above the table, in front of the rope's drag plane side.
        EXPECT_GT(p->Position().y, room.PointBox().Position().y) << p->Name();
    }
    EXPECT_EQ(distinct.size(), room.PointsCreatePearl().size()) << "two spawn entries share one node";
}

void ExpectPuzzle(Node& root) {
    auto* view = root.GetComponent<PuzzleRoom>();
    ASSERT_NE(view, nullptr);
    IRoomPuzzle& room = *view;
    ExpectInRoom(room.Drawer(), root, "Drawer");
    ExpectInRoom(room.PointPiece(), root, "PointPiece");
    ExpectInRoom(room.PointTarget(), root, "PointTarget");
    // The pieces ride in the drawer.
    EXPECT_TRUE(room.PointPiece().IsDescendantOf(room.Drawer()));
}

void ExpectNails(Node& root) {
    auto* view = root.GetComponent<DyeNailsRoom>();
    ASSERT_NE(view, nullptr);
    IRoomDyeNails& room = *view;
    ExpectInRoom(room.Hand(), root, "Hand");
    ExpectInRoom(room.Finger(), root, "Finger");
    EXPECT_TRUE(room.Finger().IsDescendantOf(room.Hand()));
    for (Node* p : {&room.PointNail(), &room.PointNailBrush()})
        EXPECT_TRUE(p->IsDescendantOf(room.Finger())) << p->Name() << " must move with the finger";
    ExpectInRoom(room.PointNailClean(), root, "PointNailClean");
    Renderer& nails = room.HandNailsRenderer();
    ExpectInRoom(nails.GetNode(), root, "HandNailsRenderer");
    ASSERT_NE(nails.DrawnMesh(), nullptr);
    EXPECT_GT(nails.DrawnMesh()->TriangleCount(), 0u);
    ASSERT_NE(nails.GetMaterial(), nullptr);
}

void ExpectCatwalk(Node& root) {
    auto* view = root.GetComponent<CatwalkView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Podiums().size(), 3u);
    for (Node* podium : view->Podiums()) ExpectInRoom(*podium, root, "a podium");
    ExpectInRoom(view->CatwalkCamera(), root, "m_CatwalkCamera");
    ExpectInRoom(view->StartPoint(), root, "m_StartPoint");
    ExpectInRoom(view->EndPoint(), root, "m_EndPoint");
}

class RoomTemplatesTest : public ::testing::TestWithParam<TemplateCase> {
protected:
    RoomTemplatesTest() { RegisterRoomAssets(cache); }
    Node& Instantiate(std::string_view name, Node* parent = nullptr) {
        return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(scene, parent);
    }

    AssetDatabase database{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{database};
    ResourceLoader loader{cache};
    Scene scene{"MainScene", 1};
};

TEST_P(RoomTemplatesTest, InstantiatesUnderItsParentWithItsViewOnTheRootAndEveryPointSet) {
    const TemplateCase& c = GetParam();
    Node& parent = scene.CreateNode("GameRoom");
    parent.SetPosition({0, -100, 0});
    Node& root = Instantiate(c.name, &parent);
    EXPECT_EQ(root.Name(), c.name);
    EXPECT_EQ(root.Parent(), &parent);
    EXPECT_EQ(root.LocalPosition(), Vec3(0));
    if (std::string(c.name) == "Catwalk") {
        EXPECT_NE(root.GetComponent<CatwalkView>(), nullptr);
    } else {
        EXPECT_NE(root.GetComponent<RoomView>(), nullptr) << "the root must carry the room's view";
    }
    c.check(root);
    // Something to look at, and cheap: a few thousand triangles a room.
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    std::size_t triangles = 0;
    for (auto* r : renderers) {
        ASSERT_NE(r->GetMesh(), nullptr) << r->GetNode().Path();
        ASSERT_NE(r->GetMaterial(), nullptr) << r->GetNode().Path();
        triangles += r->GetMesh()->TriangleCount();
    }
    EXPECT_GT(triangles, 200u);
    EXPECT_LT(triangles, 40000u);
}

TEST_P(RoomTemplatesTest, TwoInstancesShareNoNodes) {
    const TemplateCase& c = GetParam();
    Node& a = Instantiate(c.name);
    Node& b = Instantiate(c.name);
    c.check(b);
    std::set<const Node*> nodesOfA;
    a.GetScene().ForEachNode([&](Node& n) {
        if (&n == &a || n.IsDescendantOf(a)) nodesOfA.insert(&n);
    });
    b.GetScene().ForEachNode([&](Node& n) {
        if (&n == &b || n.IsDescendantOf(b)) {
            EXPECT_EQ(nodesOfA.count(&n), 0u);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomTemplatesTest,
                         ::testing::Values(TemplateCase{"Room_1", ExpectEmpty}, TemplateCase{"Room_2", ExpectNecklace},
                                           TemplateCase{"Room_3", ExpectPuzzle}, TemplateCase{"Room_4", ExpectNails},
                                           TemplateCase{"Room_5", ExpectEmpty}, TemplateCase{"Catwalk", ExpectCatwalk},
                                           TemplateCase{"Room_Shop", ExpectEmpty}),
                         [](const auto& info) { return std::string(info.param.name); });

class RoomTemplatesLayoutTest : public RoomTemplatesTest {};

TEST_F(RoomTemplatesLayoutTest, TheOpenDrawerComesTowardsTheCameraAndItsPiecesLieLikeTheirOutlines) {
    Node& root = Instantiate(RoomTemplates::PuzzleTableName);
    PuzzleRoom& room = *root.GetComponent<PuzzleRoom>();
    const float closedZ = room.Drawer().Position().z;
    Vec3 p = room.Drawer().LocalPosition();
    p.z = 0.29f; // where the puzzle step slides it
    room.Drawer().SetLocalPosition(p);
    // The cameras stand on the -z side.
    EXPECT_NEAR(room.Drawer().Position().z, closedZ - 0.29f, 1e-4f);
    // A piece given an outline's local transform must face the same way as that outline: a
    // snapped piece only takes its outline's position.
    const Quat piece = room.PointPiece().Rotation(), target = room.PointTarget().Rotation();
    EXPECT_GT(std::abs(glm::dot(piece, target)), 0.9999f);
    // The open drawer stays below the board, where it cannot cover the outlines.
    EXPECT_LT(room.PointPiece().Position().y, room.PointTarget().Position().y);
}

TEST_F(RoomTemplatesLayoutTest, TheNailCloseUpLiesWhereTheNailCameraLooks) {
    Node& root = Instantiate(RoomTemplates::NailCloseUpName);
    DyeNailsRoom& room = *root.GetComponent<DyeNailsRoom>();
    // The dye-nails camera looks at (-1.21, 1.04, 0.12) from the -z side; the nail must be within
    // a hand's width of that point, and the finger must point at the camera (its +z towards -z).
    const Vec3 nail = room.PointNail().Position();
    EXPECT_LT(glm::length(nail - Vec3(-1.21f, 1.04f, 0.12f)), 0.1f);
    EXPECT_LT(room.PointNail().Forward().z, -0.9f);
    // The worked nail is the step's; the shared nails renderer must not sit on the worked finger.
    EXPECT_FALSE(room.HandNailsRenderer().GetNode().IsDescendantOf(room.Finger()));
}

TEST_F(RoomTemplatesLayoutTest, TheRunwayLeadsTowardsTheCameraWithThePodiumsAtItsEndInModelOrder) {
    Node& root = Instantiate(RoomTemplates::CatwalkName);
    CatwalkView& view = *root.GetComponent<CatwalkView>();
    EXPECT_GT(view.StartPoint().Position().z, view.EndPoint().Position().z);
    EXPECT_FLOAT_EQ(view.ModelSpacing(), 0.65f);
    // The models end their walk at (s.x - d, s.x, s.x + d) in the order customer, rival 1, rival 2.
    const float s = view.StartPoint().Position().x, d = view.ModelSpacing();
    const float expected[] = {s, s - d, s + d};
    for (int i = 0; i < 3; ++i) {
        const Node& podium = *view.Podiums()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(podium.Position().x, expected[i], 1e-4f) << podium.Name();
        EXPECT_NEAR(podium.Position().z, view.EndPoint().Position().z, 1e-4f) << podium.Name();
        EXPECT_FLOAT_EQ(podium.LocalPosition().y, 0.0f);
    }
    // The runway camera waits switched off, so building the room never steals the live view.
    EXPECT_FALSE(view.CatwalkCamera().ActiveSelf());
    EXPECT_NE(view.CatwalkCamera().GetComponentInChildren<VirtualCamera>(true), nullptr);
}

TEST_F(RoomTemplatesLayoutTest, ShopHasTheThreeFurnitureSpotsWithFourSlotsEach) {
    Node& root = Instantiate(RoomTemplates::ShopName);
    for (const char* spot : {"Spot_Left", "Spot_Middle", "Spot_Right"}) {
        Node* group = root.FindDeep(spot);
        ASSERT_NE(group, nullptr) << spot;
        for (int i = 0; i < 4; ++i) {
            Node* slot = group->Find("Slot_" + std::to_string(i));
            ASSERT_NE(slot, nullptr) << spot << " slot " << i;
            // Empty: a piece placed there replaces the slot's children.
            EXPECT_EQ(slot->ChildCount(), 0u);
            // Off the walk-in lane (|z| < 0.5), which the customers cross.
            EXPECT_GT(slot->Position().z, 0.5f) << spot << " slot " << i;
        }
    }
    EXPECT_LT(root.FindDeep("Spot_Left")->Position().x, 0.0f);
    EXPECT_GT(root.FindDeep("Spot_Right")->Position().x, 0.0f);
}
} // namespace
