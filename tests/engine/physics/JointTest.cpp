/*
 * Checks how joints hold, limit, share and release bodies by running a physics scene for a set
 * time and comparing poses, velocities and joint counts with simple mechanics. Each test builds
 * boxes through the fixture, attaches a joint to a box's node, steps the world and then reads the
 * bodies back. A joint without a connected body ties its box to the world. Breaking removes the
 * joint component, so tests keep the node, not the joint, across a step that may break it.
 */
#include "engine/physics/ConfigurableJoint.hpp"
#include "engine/physics/FixedJoint.hpp"

#include "PhysicsTestKit.hpp"

#include <cmath>

using namespace atelier;
using namespace atelier::physics_test;

namespace {
class JointTest : public PhysicsFixture {
protected:
    // A body hanging from the world by a fixed joint at its own origin.
    FixedJoint& Hang(const std::string& name, float x, float mass, float breakForce) {
        auto& b = DynamicBox(name, {x, 0, 0}, Vec3(0.1f), mass);
        auto& j = b.GetNode().AddComponent<FixedJoint>(world);
        j.SetBreakForce(breakForce);
        // Stores the joint break events sent to this node; the tests fetch it again through the
        // node.
        b.GetNode().AddComponent<Recorder>();
        return j;
    }
};

struct HangCase {
    float mass;
    bool breaks;
};

// With g = 9.81 the limit lies near 1.02 kg: 0.9 kg weighs 8.8 N and holds, 1.1 kg weighs 10.8 N
// and breaks.
TEST_F(JointTest, FixedJointBreaksAboveItsBreakForceAndReportsOnce) {
    // Weight m·g against a break force of 10 N.
    const HangCase cases[] = {{0.2f, false}, {0.9f, false}, {1.1f, true}, {3.0f, true}};
    std::vector<Node*> nodes;
    float x = 0;
    // Keeps nodes because a broken joint is destroyed and a reference to it would dangle. The
    // boxes hang 2 apart so that they don't touch.
    for (const auto& c : cases) nodes.push_back(&Hang("m" + std::to_string(c.mass), x += 2, c.mass, 10).GetNode());
    Seconds(2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        Node& n = *nodes[i];
        auto* rec = n.GetComponent<Recorder>();
        EXPECT_EQ(rec->Count("JointBreak"), c.breaks ? 1 : 0) << "mass " << c.mass;
        EXPECT_EQ(n.GetComponent<FixedJoint>() == nullptr, c.breaks) << "a broken joint is gone, mass " << c.mass;
        auto* body = n.GetComponent<Rigidbody>();
        if (c.breaks) {
            // Free fall for 2 s covers about 19.6, so -10 leaves room for a joint that gives way a
            // little late.
            EXPECT_LT(body->Position().y, -10) << "falls once free, mass " << c.mass;
            ASSERT_EQ(rec->breaks.size(), 1u);
            EXPECT_GT(rec->breaks[0].force, 10.0f);
        } else {
            EXPECT_NEAR(body->Position().y, 0, 0.01f) << "held, mass " << c.mass;
            EXPECT_NEAR(n.GetComponent<FixedJoint>()->CurrentForce().y, c.mass * 9.81f, 0.05f * c.mass * 9.81f)
                << "the joint carries the weight";
        }
    }
    // Only the 0.2 and 0.9 kg joints are left.
    EXPECT_EQ(world.ActiveJointCount(), 2u);
}

// A weight of 49 N on a 1 N joint breaks it, and the listener then destroys the node that owns the
// joint, the body and the Recorder being called. Afterwards j, n and rec all dangle, so only the
// local counter and the world are checked.
TEST_F(JointTest, BreakListenerMayDestroyItsNode) {
    auto& j = Hang("heavy", 0, 5, 1);
    Node& n = j.GetNode();
    auto* rec = n.GetComponent<Recorder>();
    int calls = 0;
    rec->onEvent = [&](const std::string&) {
        ++calls;
        scene.DestroyImmediate(n);
    };
    Seconds(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.BodyCount(), 0u);
}

TEST_F(JointTest, FixedJointHoldsTheRelativePoseToItsConnectedBody) {
    world.SetGravity(Vec3(0));
    auto& a = DynamicBox("a", {0, 0, 0}, Vec3(0.2f));
    auto& b = DynamicBox("b", {0.5f, 0, 0}, Vec3(0.2f));
    b.GetNode().AddComponent<FixedJoint>(world).SetConnectedBody(&a);
    // Lets the joint take up the resting offset of 0.5 along x before the bodies start to move.
    Frame();
    a.SetVelocity({0, 2, 0});
    a.SetAngularVelocity({0, 0, 1});
    Seconds(1);
    // Turns the world offset into a's own frame, where it must stay (0.5, 0, 0) however far a has
    // rotated.
    Vec3 offset = glm::inverse(a.Rotation()) * (b.Position() - a.Position());
    EXPECT_NEAR(offset.x, 0.5f, 0.01f);
    EXPECT_NEAR(offset.y, 0, 0.01f);
    EXPECT_GT(b.Position().y, 0.5f) << "b was carried along";
}

TEST_F(JointTest, MassScaleChangesHowTheJointSharesMotion) {
    // Two equal bodies tied together; the first one starts moving. The joint splits the momentum
    // by the masses it sees: 1:1, or 1:2 when the first one's inverse mass is doubled.
    world.SetGravity(Vec3(0));
    float shared[2];
    for (int k = 0; k < 2; ++k) {
        // The second pair sits 5 away along z, clear of the first pair, which is still drifting.
        auto& a = DynamicBox("a" + std::to_string(k), {0, 0, 5.0f * static_cast<float>(k)}, Vec3(0.2f));
        auto& b = DynamicBox("b" + std::to_string(k), {0.5f, 0, 5.0f * static_cast<float>(k)}, Vec3(0.2f));
        auto& j = a.GetNode().AddComponent<FixedJoint>(world);
        j.SetConnectedBody(&b);
        if (k == 1) j.SetMassScale(2);
        world.SyncTransforms();
        a.SetVelocity({3, 0, 0});
        Frames(5);
        shared[k] = b.Velocity().x;
        EXPECT_NEAR(a.Velocity().x, b.Velocity().x, 0.05f);
    }
    // Equal masses share the speed: 3 × 1 / (1 + 1) = 1.5. With scale 2 the joint sees a at half
    // its mass: 3 × 0.5 / (0.5 + 1) = 1.0.
    EXPECT_NEAR(shared[0], 1.5f, 0.1f);
    EXPECT_NEAR(shared[1], 1.0f, 0.1f);
}

TEST_F(JointTest, ConfigurableJointLocksAndFreesAxesLive) {
    world.SetGravity(Vec3(0));
    auto& b = DynamicBox("wheel", {0, 0, 0}, Vec3(0.5f));
    auto& j = b.GetNode().AddComponent<ConfigurableJoint>(world);
    // Only this axis is set; the checks below rely on the others being locked from the start.
    j.SetAngularXMotion(JointMotion::Free); // a hinge about X
    Frame();
    b.SetAngularVelocity({2, 2, 2});
    b.SetVelocity({1, 1, 1});
    Seconds(1);
    Vec3 e = glm::eulerAngles(b.Rotation());
    EXPECT_GT(std::abs(e.x), 0.5f) << "spins about the free axis";
    EXPECT_NEAR(e.y, 0, 0.02f);
    EXPECT_NEAR(e.z, 0, 0.02f);
    EXPECT_LT(glm::length(b.Position()), 0.01f) << "linear axes are locked";

    // Locking while running pulls the axis back to the angle it had when the joint was made.
    j.SetAngularXMotion(JointMotion::Locked);
    Seconds(1);
    // The dot product with the identity rotation is the cosine of half the angle, so 1e-3 allows
    // about 5 degrees. The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(b.Rotation(), Quat(1, 0, 0, 0))), 1.0f, 1e-3f);
    b.SetAngularVelocity({3, 0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(std::abs(glm::dot(b.Rotation(), Quat(1, 0, 0, 0))), 1.0f, 1e-3f) << "and holds it";
}

// Gravity pulls the box down until the limit stops it at -0.3; without it the box would fall about
// 19.6 in 2 s. X stays locked.
TEST_F(JointTest, LimitedLinearAxisStopsAtItsLimit) {
    auto& b = DynamicBox("drop", {0, 0, 0}, Vec3(0.1f));
    auto& j = b.GetNode().AddComponent<ConfigurableJoint>(world);
    j.SetLinearMotion(JointAxis::Y, JointMotion::Limited);
    j.SetLinearLimit(0.3f);
    Seconds(2);
    EXPECT_NEAR(b.Position().y, -0.3f, 0.02f);
    EXPECT_NEAR(b.Position().x, 0, 1e-3f);
}

TEST_F(JointTest, LosingTheConnectedBodyTakesTheJointOutSafely) {
    auto& a = DynamicBox("a", {0, 0, 0}, Vec3(0.2f));
    // Kinematic, so gravity doesn't move it and it can carry b.
    a.SetKinematic(true);
    auto& b = DynamicBox("b", {0, -0.5f, 0}, Vec3(0.2f));
    auto& j = b.GetNode().AddComponent<FixedJoint>(world);
    j.SetConnectedBody(&a);
    Seconds(0.5f);
    EXPECT_TRUE(j.IsActive());
    EXPECT_NEAR(b.Position().y, -0.5f, 0.01f);
    // The joint lives on b's node and outlives a. It must drop its pointer to a and let go, not
    // tie b to the world instead: 0.5 s of free fall takes b from -0.5 to about -1.7.
    scene.Destroy(a.GetNode());
    Seconds(0.5f);
    EXPECT_FALSE(j.IsActive());
    EXPECT_EQ(j.ConnectedBody(), nullptr);
    EXPECT_LT(b.Position().y, -1.0f) << "falls once its anchor body is gone";
}

// Adding a joint to a bare node also creates its Rigidbody, so callers need not add one first.
TEST_F(JointTest, AJointAddsTheBodyItNeeds) {
    Node& n = scene.CreateNode("lonely");
    n.AddComponent<FixedJoint>(world);
    EXPECT_NE(n.GetComponent<Rigidbody>(), nullptr);
    EXPECT_THROW(n.GetComponent<FixedJoint>()->SetBreakForce(-1), std::invalid_argument);
    EXPECT_THROW(n.GetComponent<FixedJoint>()->SetMassScale(0), std::invalid_argument);
}
} // namespace
