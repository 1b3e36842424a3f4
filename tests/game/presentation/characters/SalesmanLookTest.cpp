#include "game/presentation/characters/SalesmanLook.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/ModelPoint.hpp"

#include <gtest/gtest.h>

namespace atelier {
// The salesman shares the customers' body and hair; the hat and the bow tie mark him out. Dressing
// him twice (a replayed walk-in) must not stack a second hat.
TEST(SalesmanLookTest, HatOnHisHeadBowTieAtHisCollarOnlyOnce) {
    Scene scene("Stage", 1);
    Node& body = scene.CreateNode("Salesman");
    auto& point = body.AddComponent<ModelPoint>();
    point.m_HeadDecorationsPoint = &scene.CreateNode("m_HeadDecorationsPoint", &body);
    point.m_ChestPoint = &scene.CreateNode("m_ChestPoint", &body);
    SalesmanLook::Dress(point);
    SalesmanLook::Dress(point);
    ASSERT_EQ(point.m_HeadDecorationsPoint->ChildCount(), 1u);
    ASSERT_EQ(point.m_ChestPoint->ChildCount(), 1u);
    Node* hat = point.m_HeadDecorationsPoint->Find(SalesmanLook::HatName);
    Node* tie = point.m_ChestPoint->Find(SalesmanLook::BowTieName);
    ASSERT_NE(hat, nullptr);
    ASSERT_NE(tie, nullptr);
    for (Node* piece : {hat, tie}) {
        auto* r = piece->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr) << piece->Name();
        ASSERT_NE(r->DrawnMesh(), nullptr) << piece->Name();
        EXPECT_GT(r->DrawnMesh()->TriangleCount(), 20u) << piece->Name();
    }
    EXPECT_GT(hat->LocalPosition().y, 0.0f) << "on top of the head";
}
} // namespace atelier
