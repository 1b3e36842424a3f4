// One particle system step with about 2000 live particles: without collisions, against a few
// colliders, against a hair patch of 200 small strands (the foam spray), and against a mesh
// collider (the one case that costs a physics ray cast per moving particle).
#include "bench/BenchTiming.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {
using namespace atelier;

// Measures the cost of one particle step against different sets of colliders. A Spray builds the
// emitter, puts the chosen targets on this layer, which is also the emitter's collision mask, and
// simulates until the spray has settled. RunSpray then times further steps on that one spray and
// turns the statistics of each step into averages. The four benchmark functions differ only in the
// targets they pass.
constexpr int kLayer = 3;

// Sits on every box, so particle hits there have a listener to reach; the ball and the wall carry
// none.
class Strand : public Component, public ParticleCollisionListener {
public:
    int hits = 0;
    void OnParticleCollision(ParticleSystem&, const ParticleHit&) override { ++hits; }
};

// Being scoped, the enumerator Mesh does not hide the Mesh type that the constructor uses for its
// wall.
enum class Targets { None, Few, HairPatch, Mesh };

struct Spray {
    // Declared before the scene, so it is destroyed after the colliders and the particle system
    // that were given it.
    PhysicsWorld world;
    Scene scene{"bench", 0};
    ParticleSystem* ps = nullptr;

    explicit Spray(Targets targets) {
        Node& can = scene.CreateNode("can");
        can.AddComponent<ParticleRenderer>();
        ps = &can.AddComponent<ParticleSystem>(world, std::uint64_t{11});
        ps->Main().maxParticles = 2000;
        ps->Main().startLifetime = ParticleFloat::Between(0.9f, 1.1f);
        ps->Main().startSpeed = ParticleFloat::Between(2.5f, 3.5f);
        ps->Main().startSize = ParticleFloat::Between(0.02f, 0.05f);
        ps->Main().gravityModifier = 0.3f;
        ps->Main().simulationSpace = ParticleSimulationSpace::World;
        ps->Shape().angle = 20.0f;
        ps->Shape().radius = 0.05f;
        // Emission outruns the cap: 2400 a second times a mean lifetime of about 1 s would keep
        // 2400 alive, so maxParticles holds the load near 2000.
        ps->Emission().rateOverTime = 2400;
        ps->ColorOverLifetime().enabled = true;
        ps->ColorOverLifetime().end = Color(1, 1, 1, 0);
        ps->Collision().enabled = targets != Targets::None;
        ps->Collision().collidesWith = LayerBit(kLayer);
        ps->Collision().bounce = 0.3f;
        ps->Collision().dampen = 0.2f;

        auto box = [&](const Vec3& at, const Vec3& size) {
            Node& n = scene.CreateNode("box");
            n.SetLayer(kLayer);
            n.SetLocalPosition(at);
            n.AddComponent<BoxCollider>(world, size);
            n.AddComponent<Strand>();
        };
        switch (targets) {
        case Targets::None: break;
        // All five targets lie between z = 1.2 and 2.2. Even the slowest, shortest-lived particle
        // could fly 2.5 * 0.9 = 2.25 units if nothing slowed it.
        case Targets::Few:
            box({0, 0, 1.2f}, {0.6f, 0.6f, 0.2f});
            box({-0.5f, 0.3f, 1.6f}, {0.4f, 0.4f, 0.4f});
            box({0.5f, -0.3f, 1.8f}, {0.4f, 0.4f, 0.4f});
            box({0, -1.0f, 1.5f}, {3, 0.1f, 3});
            {
                // The braces end the scope of n before the next case label; a jump past its
                // initialisation would not compile.
                Node& n = scene.CreateNode("ball");
                n.SetLayer(kLayer);
                n.SetLocalPosition({0, 0.5f, 2.2f});
                n.AddComponent<SphereCollider>(world, 0.4f);
            }
            break;
        case Targets::HairPatch:
            // 20 × 10 strands of 0.03, 0.05 apart, across the spray at 1 unit.
            for (int i = 0; i < 20; ++i)
                for (int j = 0; j < 10; ++j)
                    box({-0.5f + 0.05f * static_cast<float>(i), -0.25f + 0.05f * static_cast<float>(j), 1.0f + 0.01f * static_cast<float>(j % 3)},
                        Vec3(0.03f));
            break;
        case Targets::Mesh: {
            Mesh quad;
            quad.positions = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
            // Two triangles sharing the diagonal from corner 0 to corner 2 make a 4 by 4 wall.
            quad.indices = {0, 1, 2, 0, 2, 3};
            Node& n = scene.CreateNode("wall");
            n.SetLayer(kLayer);
            n.SetLocalPosition({0, 0, 1.5f});
            n.AddComponent<MeshCollider>(world, quad);
            break;
        }
        }
        scene.Update(bench::kFrame); // starts the system
        world.Step(bench::kFrame);
        for (int f = 0; f < 90; ++f) ps->Simulate(bench::kFrame); // to a steady spray
    }
};

void RunSpray(benchmark::State& state, Targets targets) {
    // Built before the loop, so neither the set-up nor the settling steps are timed.
    Spray spray(targets);
    ParticleStepStats sum;
    std::int64_t steps = 0;
    for (auto _ : state) {
        spray.ps->Simulate(bench::kFrame);
        // Describes the latest step only, so it has to be added up in each iteration.
        const ParticleStepStats& s = spray.ps->LastStep();
        sum.alive += s.alive;
        sum.moved += s.moved;
        sum.segmentTests += s.segmentTests;
        sum.raycasts += s.raycasts;
        sum.hits += s.hits;
        sum.messages += s.messages;
        ++steps;
    }
    // Averages keep the counters comparable whatever iteration count the library picks: 1,200,000
    // alive over 600 steps reports 2000. The floor of 1 avoids dividing by zero when no step ran.
    auto perStep = [&](std::size_t v) { return static_cast<double>(v) / static_cast<double>(std::max<std::int64_t>(steps, 1)); };
    state.counters["alive"] = perStep(sum.alive);
    state.counters["moved"] = perStep(sum.moved);
    state.counters["segTests"] = perStep(sum.segmentTests);
    state.counters["raycasts"] = perStep(sum.raycasts);
    state.counters["hits"] = perStep(sum.hits);
    state.counters["messages"] = perStep(sum.messages);
}

// A registered function takes just the state here, so each wrapper fixes one target set and gives
// it a name of its own in the results.
void BM_ParticleStep_NoCollision(benchmark::State& state) { RunSpray(state, Targets::None); }
void BM_ParticleStep_FewColliders(benchmark::State& state) { RunSpray(state, Targets::Few); }
void BM_ParticleStep_HairPatch200(benchmark::State& state) { RunSpray(state, Targets::HairPatch); }
void BM_ParticleStep_MeshCollider(benchmark::State& state) { RunSpray(state, Targets::Mesh); }
} // namespace

BENCHMARK(BM_ParticleStep_NoCollision)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleStep_FewColliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleStep_HairPatch200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleStep_MeshCollider)->Unit(benchmark::kMicrosecond);
