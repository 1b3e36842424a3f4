/*
 * Tests the world's queries, its fixed time step and its ties to the scene. Boxes and balls stand
 * at known distances along a ray, and the tests check which collider comes back, how far away and
 * under which layer mask. Several of them query straight after a node has changed, with no step
 * between, so the query itself has to take up the change. The timing tests feed Step() with parts
 * of a fixed step and follow the accumulator through the number of sub-steps returned and the
 * interpolation fraction. The last test destroys a world before the components made for it.
 */
#include "PhysicsTestKit.hpp"

#include <cmath>

using namespace atelier;
using namespace atelier::physics_test;

namespace {
class PhysicsWorldTest : public PhysicsFixture {};

// Layer numbers, not masks: LayerBit() turns them into the mask a query takes.
constexpr int kModel = 3;
constexpr int kHandle = 7;

struct RayCase {
    const char* name;
    std::uint32_t mask;
    float length;
    bool hits;
};

TEST_F(PhysicsWorldTest, RaycastRespectsLayerMaskAndLength) {
    // A unit box centred 10 units ahead: its near face is at 9.5.
    StaticBox("model", {0, 0, 10}, Vec3(1), kModel);
    const RayCase cases[] = {
        {"own layer, long ray", LayerBit(kModel), 100, true},
        {"mask of several layers", LayerBit(kModel) | LayerBit(kHandle), 100, true},
        {"other layer", LayerBit(kHandle), 100, false},
        {"ray ends before the face", LayerBit(kModel), 9.4f, false},
        {"ray just reaches the face", LayerBit(kModel), 9.6f, true},
        {"no layers", kNoLayers, 100, false},
    };
    for (const auto& c : cases) {
        auto hit = world.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, c.length, c.mask);
        EXPECT_EQ(hit.has_value(), c.hits) << c.name;
        // A missing hit must not be dereferenced, and an unwanted one has already been reported
        // above.
        if (hit && c.hits) {
            EXPECT_NEAR(hit->distance, 9.5f, 1e-3f) << c.name;
            EXPECT_NEAR(hit->point.z, 9.5f, 1e-3f) << c.name;
            EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f) << c.name;
            EXPECT_EQ(hit->node->Name(), "model") << c.name;
            EXPECT_EQ(hit->rigidbody, nullptr) << c.name;
        }
    }
}

TEST_F(PhysicsWorldTest, RaycastReportsTheNearestOnTheMaskAndAllInOrder) {
    StaticBox("near", {0, 0, 5}, Vec3(1), kHandle);
    StaticBox("far", {0, 0, 10}, Vec3(1), kModel);
    // The direction is 2 long here: a ray need not have unit length.
    auto nearest = world.Raycast(Ray{{0, 0, 0}, {0, 0, 2}}, 100, kAllLayers);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->node->Name(), "near");
    auto masked = world.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, LayerBit(kModel));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->node->Name(), "far") << "a nearer collider on another layer does not hide it";
    auto all = world.RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].node->Name(), "near");
    EXPECT_EQ(all[1].node->Name(), "far");
}

TEST_F(PhysicsWorldTest, DisabledCollidersAndInactiveNodesAreNotHit) {
    Node& box = StaticBox("box", {0, 0, 10}, Vec3(1));
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    ASSERT_TRUE(world.Raycast(ray, 100));
    // The state is put back and a hit confirmed before the next one is tried, so a miss has a
    // single cause.
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(world.Raycast(ray, 100)) << "disabled collider";
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(world.Raycast(ray, 100));
    box.SetActive(false);
    EXPECT_FALSE(world.Raycast(ray, 100)) << "inactive node";
    box.SetActive(true);
    EXPECT_TRUE(world.Raycast(ray, 100)) << "back when active again";
    // Destroy leaves the removal to the flush, which takes the collider out of the world along
    // with the node.
    scene.Destroy(box);
    scene.FlushDestroyed();
    EXPECT_FALSE(world.Raycast(ray, 100)) << "destroyed";
    EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(PhysicsWorldTest, MovedAndScaledStaticCollidersAreFollowedBeforeTheNextQuery) {
    Node& box = StaticBox("box", {0, 0, 10}, Vec3(1));
    // No step follows, so the query itself has to notice that a static box has moved.
    box.SetLocalPosition({5, 0, 10});
    EXPECT_FALSE(world.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100)) << "moved out of the ray";
    EXPECT_TRUE(world.Raycast(Ray{{5, 0, 0}, {0, 0, 1}}, 100));
    // A parent's scale reaches the collider: the box is now 4 units deep.
    Node& parent = scene.CreateNode("parent");
    box.SetParent(&parent, false);
    box.SetLocalPosition({0, 0, 10});
    parent.SetLocalScale(Vec3(4));
    auto hit = world.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 40 - 2, 1e-3f) << "centre at 40, half depth 2";
}

TEST_F(PhysicsWorldTest, TriggersCanBeLeftOutOfQueries) {
    Node& t = StaticBox("trigger", {0, 0, 5}, Vec3(1));
    t.GetComponent<BoxCollider>()->SetTrigger(true);
    StaticBox("solid", {0, 0, 10}, Vec3(1));
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(world.Raycast(ray, 100)->node->Name(), "trigger");
    // Leaving triggers out does not end the search at the first one: the solid box behind it is
    // found.
    EXPECT_EQ(world.Raycast(ray, 100, kAllLayers, QueryTriggers::Ignore)->node->Name(), "solid");
}

TEST_F(PhysicsWorldTest, PartsOfABodyAnswerForTheirOwnLayer) {
    // A kinematic body whose two child colliders lie one behind the other on different layers.
    Node& root = scene.CreateNode("tool");
    // The body is there before the colliders are added to its children, and they still have to
    // become parts of it.
    auto& body = root.AddComponent<Rigidbody>(world);
    body.SetKinematic(true);
    Node& front = scene.CreateNode("front", &root);
    front.SetLayer(kModel);
    front.SetLocalPosition({0, 0, 5});
    front.AddComponent<BoxCollider>(world, Vec3(1));
    Node& back = scene.CreateNode("back", &root);
    back.SetLayer(kHandle);
    back.SetLocalPosition({0, 0, 8});
    back.AddComponent<SphereCollider>(world, 0.5f);

    // The front box has its near face at 4.5, but its layer is not in the mask. The ray goes on to
    // the ball, whose surface is at 8 - 0.5 = 7.5.
    auto hit = world.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, LayerBit(kHandle));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, &back);
    EXPECT_EQ(hit->rigidbody, &body);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    EXPECT_EQ(back.GetComponent<SphereCollider>()->AttachedRigidbody(), &body);
    auto both = world.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->node, &front);
}

TEST_F(PhysicsWorldTest, TriggersRidingOnBodiesAreFoundByQueries) {
    // A gem on the rope: a trigger collider on a dynamic body, held in the air.
    world.SetGravity(Vec3(0));
    Node& gem = scene.CreateNode("gem");
    gem.SetLayer(kHandle);
    gem.SetLocalPosition({0, 0, 5});
    gem.AddComponent<SphereCollider>(world, 0.5f).SetTrigger(true);
    auto& body = gem.AddComponent<Rigidbody>(world);
    body.SetVelocity({0, 1, 0});
    Frames(30);
    // With no gravity, half a second at 1 unit per second has carried the gem about 0.5 upwards. A
    // query that still used the starting place would not find the surface at 4.5.
    Vec3 at = body.Position();
    auto hit = world.Raycast(Ray{at - Vec3(0, 0, 5), {0, 0, 1}}, 100, LayerBit(kHandle));
    ASSERT_TRUE(hit) << "the touch finds the gem where its body is now";
    EXPECT_EQ(hit->rigidbody, &body);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    StaticBox("table", {0, -3, 5}, Vec3(1), kModel);
    auto near = world.OverlapSphere(at, 0.1f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(&near[0]->GetNode(), &gem);
    EXPECT_TRUE(world.OverlapSphere(at, 0.1f, kAllLayers, QueryTriggers::Ignore).empty());
    // This sphere's centre is 0.1 above the table's top at -2.5, so it overlaps the table, while
    // the gem is about 3 units higher. The same sphere on the gem's layer then finds nothing.
    auto table = world.OverlapSphere({0, -2.4f, 5}, 0.5f, LayerBit(kModel));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0]->GetNode().Name(), "table");
    EXPECT_TRUE(world.OverlapSphere({0, -2.4f, 5}, 0.5f, LayerBit(kHandle)).empty());
}

TEST_F(PhysicsWorldTest, BadRaysAreRefused) {
    // A zero direction, a length that is not a number and a negative time are refused by
    // exception; a length of zero is valid and just misses.
    EXPECT_THROW(world.Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, 100), std::invalid_argument);
    EXPECT_THROW(world.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, std::nanf("")), std::invalid_argument);
    EXPECT_THROW(world.Step(-1), std::invalid_argument);
    EXPECT_FALSE(world.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 0)) << "a ray of no length hits nothing";
}

TEST_F(PhysicsWorldTest, StepRunsFixedSubStepsWithAnAccumulator) {
    world.SetFixedTimeStep(1.0f / 60.0f);
    // Half a step is kept and nothing runs: the fraction is (1/120) / (1/60) = 0.5. The next half
    // completes one sub-step, and 1/30 s holds two.
    EXPECT_EQ(world.Step(1.0f / 120.0f), 0);
    EXPECT_NEAR(world.InterpolationAlpha(), 0.5f, 1e-4f);
    EXPECT_EQ(world.Step(1.0f / 120.0f), 1);
    EXPECT_EQ(world.Step(1.0f / 30.0f), 2);
    EXPECT_EQ(world.Step(10.0f), world.MaxSubSteps()) << "a hitch is capped";
    // Ten seconds would be 600 sub-steps. What the cap cuts off may not stay behind as a whole
    // step or more, or it would come out as extra sub-steps in the loop below.
    EXPECT_LT(world.InterpolationAlpha(), 1.0f);
    int steps = 0;
    // Frame and step have the same length here, and rounding over ten seconds must not lose or add
    // a sub-step.
    for (int i = 0; i < 600; ++i) steps += world.Step(kFrame);
    EXPECT_EQ(steps, 600) << "60 Hz frames take exactly one sub-step each";
}

TEST_F(PhysicsWorldTest, InterpolatesTheRenderedPoseBetweenFixedSteps) {
    world.SetGravity(Vec3(0));
    auto& smooth = DynamicBox("smooth", {0, 0, 0}, Vec3(0.1f));
    auto& plain = DynamicBox("plain", {0, 5, 0}, Vec3(0.1f));
    plain.SetInterpolate(false);
    // 6 units per second make 0.1 per fixed step, which gives the body positions 0.1 and 0.2
    // expected below.
    smooth.SetVelocity({6, 0, 0});
    plain.SetVelocity({6, 0, 0});
    const float half = 1.0f / 120.0f;
    world.Step(half); // nothing simulated yet
    world.Step(half); // step 1: body at 0.1, node still at the previous step
    EXPECT_NEAR(smooth.Position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(smooth.GetNode().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(plain.GetNode().Position().x, 0.1f, 1e-4f) << "without interpolation the node shows the step";
    world.Step(half); // half-way to the next step
    // The node shows a blend of the last two steps: from 0 to 0.1 at fraction 0.5 gives 0.05. What
    // is drawn is therefore up to one step behind the body, and step 2 brings it to 0.1 while the
    // body is at 0.2.
    EXPECT_NEAR(smooth.GetNode().Position().x, 0.05f, 1e-4f);
    world.Step(half); // step 2
    EXPECT_NEAR(smooth.Position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(smooth.GetNode().Position().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsWorldTest, ComponentsOutlivingTheWorldAreInert) {
    // A world of its own, held by pointer so that it can go before the scene does; the fixture's
    // world lasts too long for this.
    auto w = std::make_unique<PhysicsWorld>();
    Scene s("late", 1);
    Node& n = s.CreateNode("box");
    n.AddComponent<BoxCollider>(*w, Vec3(1));
    auto& b = n.AddComponent<Rigidbody>(*w);
    // Stepped once, so the body has already been simulated when its world goes.
    w->Step(kFrame);
    w.reset();
    EXPECT_EQ(b.World(), nullptr);
    // A new velocity, switching off and on, and destruction would normally concern the world; with
    // none left they must still work.
    b.SetVelocity({1, 0, 0});
    n.SetActive(false);
    n.SetActive(true);
    s.Destroy(n);
    s.FlushDestroyed(); // no access to the dead world
}
} // namespace
