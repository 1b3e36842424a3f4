/*
 * Checks which physics notifications reach the components on the nodes involved, how often and in
 * what order, also when a handler destroys, disables or steps something. Kinematic trigger balls
 * are moved into a static box at the origin, and a dynamic box dropped on the ground covers solid
 * contact. Frame() steps the world, the step calls the listeners, and these write to their log or
 * run the test's onEvent hook; the assertions read the result afterwards. Handlers thus run in the
 * middle of a step, and one may destroy an object the test still holds a reference to.
 */
#include "PhysicsTestKit.hpp"

#include <algorithm>

using namespace atelier;
using namespace atelier::physics_test;

namespace {
class PhysicsListenerTest : public PhysicsFixture {
protected:
    // A kinematic trigger ball swept along x through a static box at x = 0.
    Rigidbody& Sweeper(const std::string& name, float x) {
        Node& n = scene.CreateNode(name);
        n.SetLocalPosition({x, 0, 0});
        n.AddComponent<SphereCollider>(world, 0.25f).SetTrigger(true);
        auto& b = n.AddComponent<Rigidbody>(world);
        b.SetKinematic(true);
        return b;
    }
    // Counting from 1 leaves out the start and makes the last target equal to the end point. From
    // -3 to 3 in 60 frames, the first target is -2.9 and the ball moves 0.1 a frame.
    void Sweep(Rigidbody& b, float from, float to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            b.MovePosition({from + (to - from) * static_cast<float>(i) / static_cast<float>(frames), 0, 0});
            Frame();
        }
    }
};

TEST_F(PhysicsListenerTest, TriggerEnterStayExitArriveOnceOnBothSides) {
    Node& box = StaticBox("box", {0, 0, 0}, Vec3(1), 5);
    auto& boxLog = box.AddComponent<Recorder>();
    auto& ball = Sweeper("ball", -3);
    auto& ballLog = ball.GetNode().AddComponent<Recorder>();
    Sweep(ball, -3, 3, 60);
    for (auto* log : {&boxLog, &ballLog}) {
        const std::string other = log == &boxLog ? "ball" : "box";
        EXPECT_EQ(log->Count("TriggerEnter:" + other), 1);
        EXPECT_EQ(log->Count("TriggerExit:" + other), 1);
        // Ball and box overlap while the ball's x is within 0.5 + 0.25 of the origin, some 15
        // frames at 0.1 a frame, so 5 is a loose lower limit.
        EXPECT_GE(log->Count("TriggerStay:" + other), 5);
        ASSERT_FALSE(log->log.empty());
        EXPECT_EQ(log->log.front(), "TriggerEnter:" + other);
        EXPECT_EQ(log->log.back(), "TriggerExit:" + other);
        EXPECT_EQ(log->Count("CollisionEnter:" + other), 0) << "a trigger never collides";
    }
}

TEST_F(PhysicsListenerTest, StaticTriggersIgnoreStaticColliders) {
    StaticBox("box", {0, 0, 0}, Vec3(1)).AddComponent<Recorder>();
    // The centres are 0.2 apart and the sides 1 long, so the boxes do overlap; the silence cannot
    // come from distance.
    Node& t = StaticBox("zone", {0.2f, 0, 0}, Vec3(1));
    t.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& log = t.AddComponent<Recorder>();
    Frames(5);
    EXPECT_TRUE(log.log.empty()) << "neither side moves with a body";
}

TEST_F(PhysicsListenerTest, CollisionEnterArrivesOnceWithTheOtherAndItsLayer) {
    // The ground's top is at y = 0 and the box starts with its underside at 0.25, so there is a
    // short fall before the contact.
    Node& ground = StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10}, 9);
    auto& groundLog = ground.AddComponent<Recorder>();
    auto& box = DynamicBox("box", {0, 0.5f, 0}, Vec3(0.5f), 1, 2);
    auto& boxLog = box.GetNode().AddComponent<Recorder>();
    Seconds(2);
    EXPECT_EQ(boxLog.Count("CollisionEnter:ground"), 1);
    EXPECT_EQ(groundLog.Count("CollisionEnter:box"), 1);
    EXPECT_GT(boxLog.Count("CollisionStay:ground"), 30);
    ASSERT_EQ(boxLog.collisions.size(), 1u);
    const Collision& c = boxLog.collisions[0];
    // A listener is told the other side's layer: 9 for the ground here, 2 for the box in the
    // ground's record below.
    EXPECT_EQ(c.layer, 9);
    EXPECT_EQ(c.thisCollider, box.GetNode().GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GT(c.contactCount, 0u);
    EXPECT_GT(c.contacts[0].normal.y, 0.9f) << "points away from the ground, at the box";
    // Falling 0.25 at 9.81 ends at about 2.2 units per second, the root of 2 × 9.81 × 0.25. The
    // value reported is the speed of the impact and not the one left after it.
    EXPECT_LT(c.relativeVelocity.y, -1.0f) << "the box came down";
    EXPECT_LT(groundLog.collisions[0].contacts[0].normal.y, -0.9f);
    EXPECT_EQ(groundLog.collisions[0].layer, 2);

    box.SetPosition({0, 5, 0});
    Frame();
    EXPECT_EQ(boxLog.Count("CollisionExit:ground"), 1);
}

TEST_F(PhysicsListenerTest, ReceiverDestroyedInItsHandlerGetsNoMoreCalls) {
    StaticBox("box", {0, 0, 0}, Vec3(1)).AddComponent<Recorder>();
    auto& ball = Sweeper("ball", -3);
    Node& node = ball.GetNode();
    // Both listeners share a node, and the test counts on the one added first being called first.
    auto& first = node.AddComponent<Recorder>();
    auto& second = node.AddComponent<Recorder>();
    int secondCalls = 0;
    second.onEvent = [&](const std::string&) { ++secondCalls; };
    int firstCalls = 0;
    first.onEvent = [&](const std::string&) {
        ++firstCalls;
        // The node takes this recorder with it, so the destroy is the handler's last act and the
        // counter goes up before it.
        scene.DestroyImmediate(node);
    };
    // The ball is looked up by name before it is moved, because the reference to its body is dead
    // once the handler has run.
    for (int i = 1; i <= 60 && scene.Find("ball"); ++i) {
        ball.MovePosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
        Frame();
    }
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0) << "its node is gone before the second listener's turn";
    EXPECT_EQ(scene.Find("ball"), nullptr);
    Frames(5);
}

TEST_F(PhysicsListenerTest, OtherDestroyedOrDisabledDuringDeliveryIsSkipped) {
    // Two balls enter the same box in one step. Whoever hears of it first destroys ball a and
    // disables ball b's collider; after that moment no enter involving a or b may reach anyone.
    Node& box = StaticBox("box", {0, 0, 0}, Vec3(1));
    auto& a = Sweeper("a", -3);
    auto& b = Sweeper("b", 3);
    std::vector<std::string> heard; // in delivery order, "receiver>event"
    bool acted = false;
    std::size_t actedAt = 0;
    auto listen = [&](Node& n) {
        auto& r = n.AddComponent<Recorder>();
        std::string self = n.Name();
        // self is copied into the hook because it ends with this call; what is captured by
        // reference belongs to the test and lasts through its frames.
        r.onEvent = [&, self](const std::string& e) {
            heard.push_back(self + ">" + e);
            if (acted) return;
            acted = true;
            // Taken after the push, so it is the index of the first entry that would arrive after
            // the handler acted.
            actedAt = heard.size();
            scene.DestroyImmediate(a.GetNode());
            b.GetNode().GetComponent<SphereCollider>()->SetEnabled(false);
        };
    };
    listen(box);
    listen(a.GetNode());
    listen(b.GetNode());
    // A frame with both balls still clear of the box, so that the next one begins with no contact.
    Frame();
    a.MovePosition({0, 0, 0});
    b.MovePosition({0.1f, 0, 0});
    Frame();
    ASSERT_TRUE(acted);
    for (std::size_t i = actedAt; i < heard.size(); ++i) ADD_FAILURE() << "delivered after the handler: " << heard[i];
    // The exits caused by disabling b belong to this later step. They are expected even if the
    // handler acted before b's own enter was delivered.
    Frame();
    auto count = [&](const std::string& e) { return std::count(heard.begin(), heard.end(), e); };
    EXPECT_EQ(count("b>TriggerExit:box"), 1) << "disabling ends the contact with an exit";
    EXPECT_EQ(count("box>TriggerExit:b"), 1);
    EXPECT_EQ(count("box>TriggerExit:a"), 0) << "a destroyed collider is not reported";
}

TEST_F(PhysicsListenerTest, DisabledListenersAreNotCalled) {
    StaticBox("box", {0, 0, 0}, Vec3(1));
    auto& ball = Sweeper("ball", -3);
    auto& log = ball.GetNode().AddComponent<Recorder>();
    log.SetEnabled(false);
    Sweep(ball, -3, 3, 30);
    EXPECT_TRUE(log.log.empty());
}

TEST_F(PhysicsListenerTest, StepFromInsideAHandlerIsRefused) {
    StaticBox("box", {0, 0, 0}, Vec3(1));
    // At -0.1 the ball starts inside the box, so the first frame already brings an event.
    auto& ball = Sweeper("ball", -0.1f);
    auto& log = ball.GetNode().AddComponent<Recorder>();
    bool threw = false;
    log.onEvent = [&](const std::string&) {
        // Caught inside the handler, so the exception does not travel up through the step that is
        // still running.
        try {
            world.Step(kFrame);
        } catch (const std::logic_error&) {
            threw = true;
        }
    };
    Frame();
    EXPECT_TRUE(threw);
    EXPECT_TRUE(world.Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 100)) << "queries still work afterwards";
}
} // namespace
