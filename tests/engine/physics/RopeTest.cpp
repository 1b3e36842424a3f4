/*
 * Builds chains of jointed bodies and checks their layout, how they settle and what it takes to
 * tear a gem off. Necklace() hangs a rope between two points fixed in the world, and Gem() places
 * a body on one of its links and joins the two, so the rope has to come first. The tests then run
 * frame by frame and watch the largest stretch during the run as well as at the end, because a
 * chain can open for a moment and close again. A breaking joint is noted by the Recorder on the
 * gem's node.
 */
#include "engine/physics/ConfigurableJoint.hpp"
#include "engine/physics/FixedJoint.hpp"
#include "engine/physics/Rope.hpp"

#include "PhysicsTestKit.hpp"

#include <algorithm>

using namespace atelier;
using namespace atelier::physics_test;

namespace {
constexpr int kRopeLayer = 12;
constexpr int kHandleLayer = 7;

class RopeTest : public PhysicsFixture {
protected:
    Rope& Necklace() {
        // Thirty links of 0.02 make 0.6 of rope for a gap of 0.3, so it hangs slack. Start and end
        // are relative to the rope's node, which puts both ends at height 1.
        RopeSettings s;
        s.linkCount = 30;
        s.linkLength = 0.02f;
        s.layer = kRopeLayer;
        s.start = {-0.15f, 0, 0};
        s.end = {0.15f, 0, 0};
        s.startAnchor = RopeAnchor::World();
        s.endAnchor = RopeAnchor::World();
        Node& n = scene.CreateNode("ropeParent");
        n.SetLocalPosition({0, 1, -0.6f});
        return n.AddComponent<Rope>(world, s);
    }

    // A gem snapped onto a link the way the necklace step does it.
    FixedJoint& Gem(Rope& rope, int link) {
        // The index must name an existing link, since the result is used at once.
        Node& l = *rope.Link(link);
        Node& gem = scene.CreateNode("gem" + std::to_string(link));
        gem.SetLayer(kHandleLayer);
        // The gem takes the link's pose before the joint is made, so the joint has no gap to close
        // at the start.
        gem.SetPosition(l.Position());
        gem.SetRotation(l.Rotation());
        // As a trigger the gem does not collide, so it can sit inside the link it is joined to
        // without being pushed out.
        gem.AddComponent<SphereCollider>(world, 0.01f).SetTrigger(true);
        auto& body = gem.AddComponent<Rigidbody>(world);
        body.SetMass(0.05f);
        body.SetDrag(10);
        body.SetUseGravity(false);
        body.SetFreezeRotation(true);
        auto& joint = gem.AddComponent<FixedJoint>(world);
        joint.SetConnectedBody(l.GetComponent<Rigidbody>());
        joint.SetMassScale(2);
        // The pull test stays on both sides of this limit: 100 holds and 400 tears.
        joint.SetBreakForce(200);
        gem.AddComponent<Recorder>();
        return joint;
    }

    float FastestLink(const Rope& rope) const {
        float v = 0;
        for (int i = 0; i < rope.LinkCount(); ++i) v = std::max(v, glm::length(rope.LinkBody(i)->Velocity()));
        return v;
    }
};

TEST_F(RopeTest, BuildsAChainOfLinkedBodiesOnItsLayer) {
    Rope& rope = Necklace();
    ASSERT_EQ(rope.LinkCount(), 30);
    EXPECT_EQ(rope.GetNode().ChildCount(), 30u) << "the links are the rope node's children, in order";
    for (int i = 0; i < 30; ++i) {
        Node* l = rope.Link(i);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Parent(), &rope.GetNode());
        EXPECT_EQ(l->SiblingIndex(), i);
        EXPECT_EQ(l->Layer(), kRopeLayer);
        EXPECT_NE(l->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(l->GetComponent<SphereCollider>(), nullptr);
        EXPECT_NE(rope.LinkJoint(i), nullptr);
    }
    EXPECT_NE(rope.EndJoint(), nullptr);
    // Joint i ties link i to link i - 1, and joint 0 has no body to name. The far end has a joint
    // of its own, so 30 links have 31 joints here.
    EXPECT_EQ(rope.LinkJoint(1)->ConnectedBody(), rope.LinkBody(0));
    EXPECT_EQ(rope.LinkJoint(0)->ConnectedBody(), nullptr) << "the start is tied to the world";
    // The chain sags below the line between its ends (it is twice as long as the gap).
    EXPECT_LT(rope.Link(15)->Position().y, 1 - 0.15f);
    EXPECT_NEAR(rope.MaxStretch(), 0, 1e-3f);
    // Touching a link with a ray on the rope layer finds it.
    Vec3 p = rope.Link(10)->Position();
    auto hit = world.Raycast(Ray{p + Vec3(0, 0, 1), {0, 0, -1}}, 100, LayerBit(kRopeLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->SiblingIndex(), 10);
}

TEST_F(RopeTest, LaysOutStraightWhenStretchedAndHangsWhenFree) {
    RopeSettings taut;
    taut.linkCount = 10;
    taut.linkLength = 0.1f;
    taut.end = {1, 0, 0};
    taut.endAnchor = RopeAnchor::World();
    Rope& a = scene.CreateNode("taut").AddComponent<Rope>(world, taut);
    // Ten links of 0.1 fill the distance of 1 exactly. Centres lie half a link in, from 0.05 for
    // link 0 to 0.95 for link 9.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(a.Link(i)->Position().x, 0.05f + 0.1f * static_cast<float>(i), 1e-4f);

    RopeSettings hanging = taut;
    hanging.endAnchor = RopeAnchor::Free();
    Node& h = scene.CreateNode("hanging");
    h.SetLocalPosition({5, 0, 0});
    Rope& b = h.AddComponent<Rope>(world, hanging);
    EXPECT_EQ(b.EndJoint(), nullptr);
    // With nothing holding the end, the end position is not used and the rope is laid straight
    // down. The centre of link 9 is 9.5 × 0.1 below the start before a step has run.
    EXPECT_NEAR(b.Link(9)->Position().y, -0.95f, 1e-4f);
    Seconds(5);
    EXPECT_LT(b.MaxStretch(), 0.02f);
    EXPECT_NEAR(b.LinkBody(9)->Position().y, -0.95f, 0.02f);
    EXPECT_NEAR(b.LinkBody(9)->Position().x, 5, 0.01f);
}

TEST_F(RopeTest, NecklaceWithTwentyFourGemsStaysConnectedAndSettles) {
    Rope& rope = Necklace();
    std::vector<FixedJoint*> gems;
    // The gems go on links 3 to 26, which leaves three bare links at both ends.
    for (int i = 0; i < 24; ++i) gems.push_back(&Gem(rope, 3 + i));
    Seconds(0.5f);
    // Locked after half a second, in the shape the chain has taken by then and not in its starting
    // layout. The ten seconds below run with these locks.
    for (int i = 0; i < rope.LinkCount(); ++i) rope.LinkJoint(i)->SetAngularYMotion(JointMotion::Locked);
    float worstStretch = 0;
    for (int f = 0; f < 600; ++f) {
        Frame();
        worstStretch = std::max(worstStretch, rope.MaxStretch());
    }
    EXPECT_LT(worstStretch, 0.1f) << "links stay together through 10 s";
    EXPECT_LT(rope.MaxStretch(), 0.01f) << "and close up";
    EXPECT_LT(FastestLink(rope), 0.01f) << "and come to rest";
    for (int i = 0; i < 24; ++i) {
        FixedJoint& j = *gems[static_cast<std::size_t>(i)];
        ASSERT_TRUE(j.IsActive()) << "gem " << i;
        EXPECT_EQ(j.GetNode().GetComponent<Recorder>()->Count("JointBreak"), 0);
        float offset = glm::length(j.GetNode().GetComponent<Rigidbody>()->Position() - rope.LinkBody(3 + i)->Position());
        EXPECT_LT(offset, 0.003f) << "gem " << i << " stays on its link";
    }
}

struct PullCase {
    float force;
    bool tears;
};

TEST_F(RopeTest, PullingAGemHardEnoughTearsItOffOnce) {
    const PullCase cases[] = {{100, false}, {400, true}};
    for (const auto& c : cases) {
        Rope& rope = Necklace();
        std::vector<FixedJoint*> gems;
        // Kept apart from the joints, because a torn joint is gone while the clean-up still needs
        // its gem's node.
        std::vector<Node*> gemNodes;
        for (int i = 0; i < 24; ++i) {
            gems.push_back(&Gem(rope, 3 + i));
            gemNodes.push_back(&gems.back()->GetNode());
        }
        Seconds(1);
        // Node, body and log are fetched before the pull. After a tear this reference is dead, and
        // just its address is compared below.
        FixedJoint& pulled = *gems[10];
        Node& gem = pulled.GetNode();
        auto* body = gem.GetComponent<Rigidbody>();
        auto* log = gem.GetComponent<Recorder>();
        float worst = 0;
        for (int f = 0; f < 30; ++f) {
            // Added again before the frame because a force acts for one step. After a tear it
            // pushes the loose gem on.
            body->AddForce({0, 0, c.force});
            Frame();
            worst = std::max(worst, rope.MaxStretch());
        }
        EXPECT_EQ(log->Count("JointBreak"), c.tears ? 1 : 0) << c.force;
        EXPECT_EQ(gem.GetComponent<FixedJoint>() == nullptr, c.tears) << c.force;
        int holding = 0;
        // The address is compared first, so that a torn joint is not dereferenced.
        for (auto* g : gems)
            if (g != &pulled && g->IsActive()) ++holding;
        EXPECT_EQ(holding, 23) << "the other gems hold, pull " << c.force;
        // A pull of hundreds of newtons on a 50 g gem stretches the chain for a moment; it must
        // not fly apart, and closes up once let go.
        EXPECT_LT(worst, 1.0f) << c.force;
        Seconds(2);
        EXPECT_LT(rope.MaxStretch(), 0.01f) << c.force;
        scene.Destroy(rope.GetNode());
        // The gems are not children of the rope's node and have to be destroyed themselves. The
        // frame after this flushes them, so the next case starts without them.
        for (Node* g : gemNodes) scene.Destroy(*g);
        Frame();
    }
}
} // namespace
