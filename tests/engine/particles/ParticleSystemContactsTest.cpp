// The collision and trigger modules of ParticleSystem and the hand-out of their messages.
#include "ParticleTestKit.hpp"

#include "engine/physics/MeshCollider.hpp"
#include "engine/render/Mesh.hpp"

#include <stdexcept>

using namespace atelier;
using namespace atelier::particles_test;

namespace {
constexpr int kWallLayer = 3;

// A 2 × 2 quad in the node's XY plane.
Mesh Quad() {
    Mesh m;
    m.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Wound so that the normal points along +z, while the particles arrive from the -z side: the
    // mesh has to stop them from behind too.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

// Destroys its own node (or the node it is given) at the first particle hit; touches nothing after.
class Destroyer : public Component, public ParticleCollisionListener {
public:
    // The counter belongs to the test, since the component that counts may be gone when the count
    // is read.
    Destroyer(int* calls, bool immediate, Node* target = nullptr) : m_calls(calls), m_immediate(immediate), m_target(target) {}
    void OnParticleCollision(ParticleSystem&, const ParticleHit&) override {
        ++*m_calls;
        // Without a target the victim is the listener's own node. With m_immediate set, that node,
        // and this component with it, is gone when the destroying call returns.
        Node& victim = m_target ? *m_target : GetNode();
        Scene& scene = victim.GetScene();
        if (m_immediate)
            scene.DestroyImmediate(victim);
        else
            scene.Destroy(victim);
    }

private:
    int* m_calls;
    bool m_immediate;
    Node* m_target;
};

// Listens on the system's node and keeps what it was told. Entries are counted per particle id, so
// a second report of one particle shows as 2 and is not lost in a sum.
class TriggerLog : public Component, public ParticleTriggerListener {
public:
    std::map<std::uint32_t, int> entered;
    // Summed over all steps and particles, not over distinct particles.
    std::size_t insideEvents = 0;
    std::vector<Collider*> colliders;
    void OnParticleTriggerEnter(ParticleSystem&, std::span<const ParticleTriggerEvent> events) override {
        for (const auto& e : events) {
            ++entered[e.particleId];
            colliders.push_back(e.collider);
        }
    }
    void OnParticleTriggerInside(ParticleSystem&, std::span<const ParticleTriggerEvent> events) override {
        insideEvents += events.size();
    }
};

enum class Shape { Box, Sphere, Mesh };

struct HitCase {
    const char* name;
    Shape shape;
    bool included; // the wall's layer is in the system's mask
    bool kill;
    ParticleSimulationSpace space;
};

class ParticleSystemCollisionTest : public ParticleFixture, public ::testing::WithParamInterface<HitCase> {};

// A particle flies along +z at 5 units/s from the origin at a wall whose near face is at z = 2.
TEST_P(ParticleSystemCollisionTest, AWallOnAnIncludedLayerReflectsOrKillsAndIsToldOnce) {
    const HitCase c = GetParam();
    Node& wall = scene.CreateNode("wall");
    wall.SetLayer(kWallLayer);
    // Each shape has its nearest point at z = 2: the box and sphere reach 0.5 towards the emitter
    // from 2.5, the flat quad stands at 2 itself. The contact thus falls in the same frame for all
    // of them.
    switch (c.shape) {
    case Shape::Box:
        wall.SetLocalPosition(Vec3(0, 0, 2.5f));
        wall.AddComponent<BoxCollider>(world, Vec3(1));
        break;
    case Shape::Sphere:
        wall.SetLocalPosition(Vec3(0, 0, 2.5f));
        wall.AddComponent<SphereCollider>(world, 0.5f);
        break;
    case Shape::Mesh:
        wall.SetLocalPosition(Vec3(0, 0, 2));
        wall.AddComponent<MeshCollider>(world, Quad());
        break;
    }
    auto& counter = wall.AddComponent<HitCounter>();

    ParticleSystem& ps = Emitter();
    ps.Main().simulationSpace = c.space;
    ps.Collision().enabled = true;
    // An excluded wall keeps its layer; the mask names the next one instead.
    ps.Collision().collidesWith = LayerBit(c.included ? kWallLayer : kWallLayer + 1);
    ps.Collision().killOnCollision = c.kill;
    ps.Emit(1);
    Frames(30); // the wall is reached after 24 frames

    if (!c.included) {
        ASSERT_EQ(ps.ParticleCount(), 1u);
        // 30 frames of 1/60 s at 5 units/s make 2.5 units, well behind the near face.
        EXPECT_GT(ps.WorldPosition(ps.Particles()[0]).z, 2.4f) << "passes through a wall on another layer";
        EXPECT_EQ(counter.total, 0);
        return;
    }
    EXPECT_EQ(counter.total, 1);
    // The hit counted above was told although the particle dies of it.
    if (c.kill) {
        EXPECT_EQ(ps.ParticleCount(), 0u);
        return;
    }
    ASSERT_EQ(ps.ParticleCount(), 1u);
    const Particle& p = ps.Particles()[0];
    // After the bounce about six frames remain, which bring the particle back to roughly z = 1.5.
    EXPECT_LT(ps.WorldPosition(p).z, 2.0f);
    EXPECT_NEAR(p.velocity.z, -5.0f, 1e-3f) << "an elastic bounce turns the particle back";
}

// The case name ends up in the test's own name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Walls, ParticleSystemCollisionTest,
    ::testing::Values(HitCase{"Box", Shape::Box, true, false, ParticleSimulationSpace::Local},
                      HitCase{"BoxWorldSpace", Shape::Box, true, false, ParticleSimulationSpace::World},
                      HitCase{"BoxKills", Shape::Box, true, true, ParticleSimulationSpace::Local},
                      HitCase{"BoxOnExcludedLayer", Shape::Box, false, false, ParticleSimulationSpace::Local},
                      HitCase{"Sphere", Shape::Sphere, true, false, ParticleSimulationSpace::World},
                      HitCase{"Mesh", Shape::Mesh, true, false, ParticleSimulationSpace::World},
                      HitCase{"MeshKills", Shape::Mesh, true, true, ParticleSimulationSpace::Local},
                      HitCase{"MeshOnExcludedLayer", Shape::Mesh, false, false, ParticleSimulationSpace::World}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives the plain tests a suite of their own, as GoogleTest wants one fixture class per suite.
class ParticleSystemContactsTest : public ParticleFixture {};

TEST_F(ParticleSystemContactsTest, AParticleRestingOnAColliderTellsItOnlyOnce) {
    Node& floor = Box("floor", Vec3(0, -1, 0), Vec3(10, 1, 10), kWallLayer); // top at y = -0.5
    auto& first = floor.AddComponent<HitCounter>();
    auto& second = floor.AddComponent<HitCounter>();
    ParticleSystem& ps = Emitter();
    ps.Main().startSpeed = 0.0f;
    ps.Main().gravityModifier = 1.0f;
    ps.Shape().enabled = true;
    ps.Shape().type = ParticleShapeType::Box;
    // No height, so all ten fall the same 0.5 units onto the floor and land together.
    ps.Shape().boxSize = Vec3(1, 0, 1);
    ps.Emission().bursts = {ParticleBurst{0.0f, 10, 1, 0.01f}};
    ps.Collision().enabled = true;
    ps.Collision().collidesWith = LayerBit(kWallLayer);
    // Without bounce the particles stay down, so contacts come in step after step.
    ps.Collision().bounce = 0.0f;

    std::size_t hits = 0;
    for (int f = 0; f < 120; ++f) {
        Frame();
        // LastStep counts contacts, whereas the listeners are told about a particle's first one;
        // the two numbers have to part for this test to mean anything.
        hits += ps.LastStep().hits;
    }
    EXPECT_GT(hits, 100u) << "the particles keep touching the floor";
    ASSERT_EQ(first.perParticle.size(), 10u);
    for (auto [id, n] : first.perParticle) EXPECT_EQ(n, 1) << "particle " << id;
    EXPECT_EQ(second.total, 10) << "every listener on the collider's node hears each hit";
    for (const Particle& p : ps.Particles()) EXPECT_NEAR(ps.WorldPosition(p).y, -0.5f, 0.01f) << "rests on the top face";
}

struct DestroyCase {
    const char* name;
    bool immediate;
};

class ParticleSystemReceiverDestroyedTest : public ParticleFixture, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(ParticleSystemReceiverDestroyedTest, RemainingDeliveriesToADestroyedReceiverAreSkipped) {
    Node& wall = Box("wall", Vec3(0, 0, 2.5f), Vec3(1), kWallLayer);
    int calls = 0;
    wall.AddComponent<Destroyer>(&calls, GetParam().immediate);
    ParticleSystem& ps = Emitter();
    ps.Emission().bursts = {ParticleBurst{0.0f, 10, 1, 0.01f}}; // all ten hit in the same step
    ps.Collision().enabled = true;
    ps.Collision().collidesWith = LayerBit(kWallLayer);
    Frames(40);
    // The first of ten deliveries destroys the wall. The other nine are dropped in the deferred
    // case as well, where the node still awaits its flush.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene.Find("wall"), nullptr);
    EXPECT_EQ(ps.ParticleCount(), 10u) << "the particles bounced and live on";
}

INSTANTIATE_TEST_SUITE_P(Ways, ParticleSystemReceiverDestroyedTest,
                         ::testing::Values(DestroyCase{"Deferred", false}, DestroyCase{"Immediate", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemContactsTest, ASystemDestroyedByAReceiverStopsHandingOut) {
    // Two walls side by side, both reached in the same step by particles spread across x.
    Node& left = Box("left", Vec3(-1, 0, 2.5f), Vec3(2, 2, 1), kWallLayer);
    Node& right = Box("right", Vec3(1, 0, 2.5f), Vec3(2, 2, 1), kWallLayer);
    ParticleSystem& ps = Emitter();
    ps.Shape().enabled = true;
    ps.Shape().type = ParticleShapeType::Box;
    // Start points spread over x from -0.9 to 0.9, while the walls meet at x = 0, so particles
    // head for both.
    ps.Shape().boxSize = Vec3(1.8f, 0, 0);
    ps.Emission().bursts = {ParticleBurst{0.0f, 20, 1, 0.01f}};
    ps.Collision().enabled = true;
    ps.Collision().collidesWith = LayerBit(kWallLayer);
    int calls = 0;
    // Both walls aim at the system itself. A second call would go through a pointer to a node that
    // no longer exists.
    left.AddComponent<Destroyer>(&calls, true, &ps.GetNode());
    right.AddComponent<Destroyer>(&calls, true, &ps.GetNode());
    // Tells whether the system still exists without touching it; the reference ps dangles once a
    // receiver has destroyed the node.
    const auto life = ps.LifeToken();
    scene.Update(kFrame); // starts the system
    // Stepped by hand: the scene's own update loop is not the subject here.
    for (int f = 0; f < 40 && !life.expired(); ++f) ps.Simulate(kFrame);
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(calls, 1) << "nothing is handed out for a system that is gone";
}

TEST_F(ParticleSystemContactsTest, TriggersAndDisabledCollidersDoNotStopParticles) {
    // Changes made to the collider after it was added; the particle must pass in both cases.
    const std::function<void(BoxCollider&)> changes[] = {
        [](BoxCollider& c) { c.SetTrigger(true); }, // a foamed strand turns into a trigger; later foam passes it
        [](BoxCollider& c) { c.SetEnabled(false); },
    };
    for (const auto& change : changes) {
        Node& wall = Box("wall", Vec3(0, 0, 2.5f), Vec3(1), kWallLayer);
        auto& counter = wall.AddComponent<HitCounter>();
        change(*wall.GetComponent<BoxCollider>());
        ParticleSystem& ps = Emitter();
        ps.Collision().enabled = true;
        ps.Collision().collidesWith = LayerBit(kWallLayer);
        ps.Emit(1);
        Frames(30);
        EXPECT_EQ(counter.total, 0);
        ASSERT_EQ(ps.ParticleCount(), 1u);
        EXPECT_GT(ps.WorldPosition(ps.Particles()[0]).z, 2.4f);
        // Clears both nodes before the next change, since its wall stands in the same place; the
        // frame carries out the deferred destruction.
        scene.Destroy(wall);
        scene.Destroy(ps.GetNode());
        Frame();
    }
}

struct TriggerCase {
    const char* name;
    bool killOnEnter;
    bool sendInside;
};

class ParticleSystemTriggerTest : public ParticleFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ParticleSystemTriggerTest, ParticlesEnteringAListedColliderAreReportedOnce) {
    const TriggerCase c = GetParam();
    Node& razor = scene.CreateNode("razor");
    razor.SetLayer(14);
    razor.SetLocalPosition(Vec3(0, 0, 2));
    auto& sphere = razor.AddComponent<SphereCollider>(world, 0.5f);
    sphere.SetTrigger(true);
    ParticleSystem& ps = Emitter();
    // Trigger messages go to the system's node, unlike collision messages, which the wall's node
    // receives.
    auto& log = ps.GetNode().AddComponent<TriggerLog>();
    ps.Emission().bursts = {ParticleBurst{0.0f, 5, 1, 0.01f}};
    ps.Trigger().enabled = true;
    ps.Trigger().SetCollider(0, &sphere);
    ps.Trigger().killOnEnter = c.killOnEnter;
    ps.Trigger().sendInside = c.sendInside;
    // The sphere spans z 1.5 to 2.5, so 60 frames (5 units) carry a surviving particle right
    // through and out again.
    Frames(60);

    ASSERT_EQ(log.entered.size(), 5u);
    for (auto [id, n] : log.entered) EXPECT_EQ(n, 1) << "particle " << id;
    for (Collider* col : log.colliders) EXPECT_EQ(col, &sphere);
    EXPECT_EQ(ps.ParticleCount(), c.killOnEnter ? 0u : 5u);
    if (c.sendInside) {
        // Crossing one unit at 5 units/s takes about 12 steps, some 60 events for five particles,
        // so 25 leaves ample room.
        EXPECT_GT(log.insideEvents, 5u * 5u) << "inside is reported every step a particle spends in the sphere";
    } else {
        EXPECT_EQ(log.insideEvents, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ParticleSystemTriggerTest,
                         ::testing::Values(TriggerCase{"Enter", false, false}, TriggerCase{"KillOnEnter", true, false},
                                           TriggerCase{"EnterAndInside", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemContactsTest, TriggerSlotsTakeBoxesAndSpheresAndForgetDestroyedColliders) {
    ParticleSystem& ps = Emitter();
    Node& mesh = scene.CreateNode("mesh");
    auto& meshCollider = mesh.AddComponent<MeshCollider>(world, Quad());
    EXPECT_THROW(ps.Trigger().SetCollider(0, &meshCollider), std::invalid_argument);
    Node& box = Box("box", Vec3(0, 0, 2), Vec3(1), 0);
    // Slots run from 0 to kMaxColliders - 1, so this is the first index out of range.
    EXPECT_THROW(ps.Trigger().SetCollider(ParticleTriggerModule::kMaxColliders, box.GetComponent<BoxCollider>()),
                 std::out_of_range);
    ps.Trigger().SetCollider(2, box.GetComponent<BoxCollider>());
    // The count is the highest used slot plus one; slots 0 and 1 are empty, and slot 0 reads as
    // null.
    EXPECT_EQ(ps.Trigger().ColliderCount(), 3u);
    EXPECT_EQ(ps.Trigger().GetCollider(0), nullptr);
    EXPECT_EQ(ps.Trigger().GetCollider(2), box.GetComponent<BoxCollider>());
    scene.DestroyImmediate(box);
    // The slot goes back to null by itself, with no call to clear it.
    EXPECT_EQ(ps.Trigger().GetCollider(2), nullptr);

    // A listed collider that is gone is skipped, not touched.
    ps.Trigger().enabled = true;
    ps.Emit(3);
    Frames(30);
    EXPECT_EQ(ps.ParticleCount(), 3u);
}
} // namespace
