/*
 * Runs bodies for a set time and compares them with simple mechanics, then covers how they are
 * moved, held and configured. Boxes come from the fixture's builders, and results are read after a
 * step unless a call is meant to act at once. Node and body work as a pair: a step carries the
 * body's pose to the node, and a position set on the node is taken up by the body in the next
 * frame. Tolerances are wide where stepping departs from the exact formula and tight where an axis
 * must not move.
 */
#include "PhysicsTestKit.hpp"

#include <cmath>

using namespace atelier;
using namespace atelier::physics_test;

namespace {
class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FallsUnderGravityAndFloatsWithoutIt) {
    auto& falling = DynamicBox("falling", {0, 0, 0}, Vec3(0.2f));
    auto& floating = DynamicBox("floating", {5, 0, 0}, Vec3(0.2f));
    floating.SetUseGravity(false);
    Seconds(1);
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 0.05f);
    // The exact drop is 4.905. Sixty steps that update the velocity before the position give about
    // 4.99, so the tolerance has to allow for the stepping.
    EXPECT_NEAR(falling.Position().y, -0.5f * 9.81f, 0.15f);
    // The node may trail by up to one step, which at 9.81 units per second is about 0.16.
    EXPECT_NEAR(falling.GetNode().Position().y, falling.Position().y, 0.2f) << "the node follows the body";
    EXPECT_NEAR(floating.Position().y, 0, 1e-5f);
    floating.SetUseGravity(true);
    Seconds(0.5f);
    EXPECT_LT(floating.Velocity().y, -4.5f) << "gravity switched back on";
}

TEST_F(RigidbodyTest, RestsOnTheGround) {
    StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& box = DynamicBox("box", {0, 1, 0}, Vec3(0.5f));
    Seconds(3);
    // The ground's top is at y = 0 and the box is 0.5 high, so its centre rests at 0.25.
    EXPECT_NEAR(box.Position().y, 0.25f, 0.02f);
    EXPECT_LT(glm::length(box.Velocity()), 0.01f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed; // after one 1/60 s step, mass 2, input 10
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    world.SetGravity(Vec3(0));
    // A force is divided by the mass and lasts one step, 10 / 2 / 60. An acceleration leaves out
    // the mass, an impulse leaves out the time, and a velocity change leaves out both.
    const ForceCase cases[] = {
        {"force", ForceMode::Force, 10.0f / 2 / 60},
        {"acceleration", ForceMode::Acceleration, 10.0f / 60},
        {"impulse", ForceMode::Impulse, 10.0f / 2},
        {"velocity change", ForceMode::VelocityChange, 10.0f},
    };
    int i = 0;
    for (const auto& c : cases) {
        // The bodies of earlier cases stay in the world, so the new one is placed 10 units higher.
        auto& b = DynamicBox(c.name, {0, 10.0f * static_cast<float>(i++), 0}, Vec3(0.1f), 2);
        world.SyncTransforms();
        b.AddForce({10, 0, 0}, c.mode);
        world.Step(kFrame);
        // The tolerance is 0.001 up to a speed of 1 and grows with the speed above that, to 0.01
        // at 10.
        EXPECT_NEAR(b.Velocity().x, c.expectedSpeed, 1e-3f * std::max(1.0f, c.expectedSpeed)) << c.name;
        world.Step(kFrame);
        EXPECT_NEAR(b.Velocity().x, c.expectedSpeed, 1e-3f * std::max(1.0f, c.expectedSpeed))
            << c.name << ": a force acts for one step only";
    }
}

TEST_F(RigidbodyTest, DragSlowsABodyDown) {
    world.SetGravity(Vec3(0));
    auto& b = DynamicBox("gem", {0, 0, 0}, Vec3(0.02f), 0.05f);
    b.SetDrag(10);
    b.SetVelocity({1, 0, 0});
    Seconds(0.5f);
    // Drag of 10 for half a second leaves about exp(-5) = 0.0067 of the speed: under this limit,
    // but not stopped or reversed.
    EXPECT_LT(b.Velocity().x, 0.01f);
    EXPECT_GT(b.Velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, KinematicBodyIsMovedNotPushedAndSweepsWithMovePosition) {
    StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& pusher = DynamicBox("pusher", {0, 0.5f, 0}, Vec3(1));
    pusher.SetKinematic(true);
    auto& crate = DynamicBox("crate", {1.2f, 0.25f, 0}, Vec3(0.5f));
    Frames(5);
    EXPECT_NEAR(pusher.Position().y, 0.5f, 1e-5f) << "gravity does not move a kinematic body";
    pusher.AddForce({1000, 0, 0}, ForceMode::Impulse);
    Frame();
    EXPECT_NEAR(pusher.Position().x, 0, 1e-5f) << "nor do forces";

    pusher.MovePosition({0.05f, 0.5f, 0});
    Frame();
    EXPECT_NEAR(pusher.Position().x, 0.05f, 1e-5f) << "reached at the end of the next step";
    // The move is spread over one step: 0.05 in 1/60 s is 3 units per second.
    EXPECT_NEAR(pusher.Velocity().x, 0.05f * 60, 1e-2f) << "its sweep has a velocity";
    for (int i = 2; i <= 40; ++i) {
        pusher.MovePosition({0.05f * static_cast<float>(i), 0.5f, 0});
        Frame();
    }
    EXPECT_NEAR(pusher.Position().x, 2.0f, 1e-4f);
    // The pusher's front face ends at 2.5, and the crate is 0.25 from centre to side. Its centre
    // should be near 2.75; 2.7 leaves room for a slight overlap.
    EXPECT_GT(crate.Position().x, 2.0f + 0.5f + 0.2f) << "the crate in its way was pushed along";
    pusher.MoveRotation(EulerDegrees(0, 90, 0));
    Frame();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(pusher.Rotation(), EulerDegrees(0, 90, 0))), 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
    world.SetGravity(Vec3(0));
    auto& spinner = DynamicBox("spinner", {0, 0, 0}, Vec3(0.5f));
    spinner.SetFreezeRotation(true);
    spinner.SetAngularVelocity({3, 2, 1});
    spinner.AddTorque({5, 5, 5}, ForceMode::Impulse);
    // Pushed one unit off centre, a free body would turn as well as move; here the movement alone
    // may remain.
    spinner.AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
    Seconds(1);
    EXPECT_NEAR(std::abs(glm::dot(spinner.Rotation(), Quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    EXPECT_GT(spinner.Position().z, 1.0f) << "the push still moves it";

    auto& slider = DynamicBox("slider", {5, 0, 0}, Vec3(0.5f));
    slider.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX);
    world.SetGravity({0, -9.81f, 0});
    slider.SetVelocity({1, 3, 0});
    slider.SetAngularVelocity({2, 0, 0});
    Seconds(1);
    EXPECT_NEAR(slider.Position().y, 0, 1e-5f);
    // x is left free and moves 1 unit in the second, from 5 to 6, while gravity and the starting
    // speed of 3 have no effect on the frozen y.
    EXPECT_NEAR(slider.Position().x, 6, 0.01f);
    EXPECT_NEAR(std::abs(glm::dot(slider.Rotation(), Quat(1, 0, 0, 0))), 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, MovingTheNodeTeleportsTheBodyAndKeepsItsVelocity) {
    world.SetGravity(Vec3(0));
    auto& b = DynamicBox("b", {0, 0, 0}, Vec3(0.5f));
    b.SetVelocity({1, 0, 0});
    Frames(3);
    // Set on the node and not on the body. The next frame takes the place over and then simulates
    // one step, which adds 1/60 to x.
    b.GetNode().SetPosition({10, 2, 0});
    Frame();
    EXPECT_NEAR(b.Position().x, 10 + 1.0f / 60, 1e-4f);
    EXPECT_NEAR(b.Position().y, 2, 1e-5f);
    EXPECT_NEAR(b.Velocity().x, 1, 1e-5f);
    b.SetPosition({-3, 0, 0});
    EXPECT_NEAR(b.Position().x, -3, 1e-6f) << "Rigidbody::SetPosition takes effect at once";
    EXPECT_NEAR(b.GetNode().Position().x, -3, 1e-6f);
}

TEST_F(RigidbodyTest, CollidersOnChildNodesMoveWithTheBody) {
    StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    Node& gem = scene.CreateNode("gem");
    gem.SetLocalPosition({0, 1, 0});
    Node& part = scene.CreateNode("part", &gem);
    part.SetLocalPosition({0, -0.2f, 0});
    // The node with the body has no collider of its own; its shape is this ball, 0.2 below it.
    // Resting at 0.1, the ball holds the body at 0.3.
    part.AddComponent<SphereCollider>(world, 0.1f);
    auto& body = gem.AddComponent<Rigidbody>(world);
    body.SetMass(0.05f);
    body.SetFreezeRotation(true); // the centre of mass sits above the ball; keep it from rolling off
    Seconds(2);
    EXPECT_NEAR(part.Position().y, 0.1f, 0.02f) << "the child's sphere rests on the ground";
    EXPECT_NEAR(body.Position().y, 0.3f, 0.02f);
}

TEST_F(RigidbodyTest, RejectsBadValues) {
    auto& b = DynamicBox("b", {0, 0, 0}, Vec3(1));
    EXPECT_THROW(b.SetMass(0), std::invalid_argument);
    EXPECT_THROW(b.SetDrag(-1), std::invalid_argument);
    EXPECT_THROW(b.SetVelocity({std::nanf(""), 0, 0}), std::invalid_argument);
    // The builder has already given this node its body, so this would be a second one.
    EXPECT_THROW(b.GetNode().AddComponent<Rigidbody>(world), std::logic_error) << "one body per node";
}
} // namespace
