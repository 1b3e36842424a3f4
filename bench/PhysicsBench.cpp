// Physics costs a step pays: ray casts from the finger against a customer-sized mesh among tool
// boxes, and the fixed step of the necklace (30-link rope, 24 gems on it, loose gems on a table).
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/FixedJoint.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/Rope.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
using namespace atelier;

// Layer numbers: nodes are put on them with SetLayer, and the ray casts build their mask from the
// same numbers with LayerBit, so both sides must agree.
constexpr int kModel = 3;
constexpr int kHandle = 7;
constexpr int kRope = 12;

// A body-sized ellipsoid, 72 × 70 quads = 10 080 triangles, with uv.
Mesh BodyMesh() {
    // The vertices form 71 rows of 73 columns. The last column repeats the first one's positions
    // with u = 1 instead of 0, so the texture closes at the seam. Adding 0.85 to the height puts
    // the lowest point at y = 0 and the top at 1.7.
    Mesh m;
    const int rings = 70, segments = 72;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings, theta = v * glm::pi<float>();
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments, phi = u * glm::two_pi<float>();
            m.positions.push_back({0.25f * std::sin(theta) * std::cos(phi), 0.85f * std::cos(theta) + 0.85f,
                                   0.18f * std::sin(theta) * std::sin(phi)});
            m.uv.push_back({u, 1 - v});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A row holds segments + 1 = 73 vertices, so b lies one row below a. For r = 1, s = 2,
            // a is 75 and b is 148, giving triangles 75, 148, 76 and 76, 148, 149. At the poles
            // neighbouring vertices coincide, so half of the triangles in the first and last row
            // have practically no area.
            auto a = static_cast<std::uint32_t>(r * (segments + 1) + s), b = a + segments + 1;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

struct StepScene {
    // Declared before the scene because members are destroyed in reverse order: the colliders go
    // first, while the world they were created with still exists.
    PhysicsWorld world;
    Scene scene{"bench", 0};
    StepScene() {
        Node& model = scene.CreateNode("model");
        model.SetLayer(kModel);
        model.AddComponent<MeshCollider>(world, BodyMesh());
        for (int i = 0; i < 30; ++i) {
            Node& box = scene.CreateNode("tool" + std::to_string(i));
            // Odd boxes are on a layer in the ray's mask, even ones on layer 0, which it leaves
            // out, so the query meets boxes it must skip as well as boxes that can stop it.
            box.SetLayer(i % 2 ? kHandle : 0);
            box.SetLocalPosition({-1.5f + 0.1f * static_cast<float>(i), 0.2f + 0.05f * static_cast<float>(i % 7), 0.6f});
            box.AddComponent<BoxCollider>(world, Vec3(0.08f));
        }
        world.SyncTransforms();
    }
};

void BM_RaycastStepScene(benchmark::State& state) {
    StepScene s;
    // Rays from a camera 3 units in front, aimed over the body's height.
    std::vector<Ray> rays;
    for (int i = 0; i < 64; ++i) {
        // An 8 by 8 grid on the plane z = 0, where the integer division i / 8 picks the row. Ray
        // 19 has column 3 and row 2 and aims at x ≈ -0.043, y ≈ 0.529. The outer columns, at x =
        // ±0.3, pass outside the body's half-width of 0.25.
        float x = -0.3f + 0.6f * static_cast<float>(i % 8) / 7, y = 0.1f + 1.5f * static_cast<float>(i / 8) / 7;
        rays.push_back(Ray{{0, 1, 3}, glm::normalize(Vec3(x, y, 0) - Vec3(0, 1, 3))});
    }
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto hit = s.world.Raycast(rays[i++ % rays.size()], 100, LayerBit(kModel) | LayerBit(kHandle));
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitShare"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaycastStepScene);

// Shaving: hundreds of small strand boxes on the body; every query first checks what moved.
void BM_RaycastAmongStrands(benchmark::State& state) {
    StepScene s;
    Node& fur = s.scene.CreateNode("fur");
    for (int i = 0; i < state.range(0); ++i) {
        Node& strand = s.scene.CreateNode("strand", &fur);
        float a = 0.1f * static_cast<float>(i);
        // A spiral just outside the body, whose half-widths are 0.25 and 0.18. 300 strands make
        // nearly five turns and end near y = 0.9; 1000 make about sixteen and end near 1.6.
        strand.SetLocalPosition({0.26f * std::cos(a), 0.6f + 0.001f * static_cast<float>(i), 0.19f * std::sin(a)});
        strand.AddComponent<BoxCollider>(s.world, Vec3(0.03f));
    }
    s.world.SyncTransforms();
    Ray ray{{0, 1, 3}, glm::normalize(Vec3(0, 0.8f, 0) - Vec3(0, 1, 3))};
    for (auto _ : state) benchmark::DoNotOptimize(s.world.Raycast(ray, 100, LayerBit(kModel)));
}
BENCHMARK(BM_RaycastAmongStrands)->Arg(300)->Arg(1000);

struct GemChainScene {
    PhysicsWorld world;
    Scene scene{"bench", 0};
    Rope* rope = nullptr;
    GemChainScene(int looseGems) {
        Node& table = scene.CreateNode("table");
        table.SetLocalPosition({0, -0.05f, -0.6f});
        table.AddComponent<BoxCollider>(world, Vec3(1, 0.1f, 0.6f));
        RopeSettings rs;
        rs.layer = kRope;
        rs.start = {-0.15f, 0, 0};
        rs.end = {0.15f, 0, 0};
        rs.endAnchor = RopeAnchor::World();
        Node& parent = scene.CreateNode("ropeParent");
        parent.SetLocalPosition({0, 0.6f, -0.63f});
        rope = &parent.AddComponent<Rope>(world, rs);
        for (int i = 0; i < 24; ++i) {
            // Gems go on links 3 to 26, and the pointer is dereferenced at once, so the rope
            // settings must yield at least that many links.
            Node& link = *rope->Link(3 + i);
            Node& gem = scene.CreateNode("gem");
            gem.SetLayer(kHandle);
            // The gem takes the link's pose before the joint is made, so the two are already
            // together when they are tied.
            gem.SetPosition(link.Position());
            gem.SetRotation(link.Rotation());
            gem.AddComponent<SphereCollider>(world, 0.01f).SetTrigger(true);
            auto& b = gem.AddComponent<Rigidbody>(world);
            b.SetMass(0.05f);
            b.SetDrag(10);
            b.SetUseGravity(false);
            b.SetFreezeRotation(true);
            auto& j = gem.AddComponent<FixedJoint>(world);
            j.SetConnectedBody(link.GetComponent<Rigidbody>());
            j.SetMassScale(2);
            j.SetBreakForce(200);
        }
        for (int i = 0; i < looseGems; ++i) {
            Node& gem = scene.CreateNode("loose");
            gem.SetLayer(kHandle);
            // Twelve gems to a row, rows stacked 0.03 apart: gem 25 is in column 1, layer 2, at x
            // = -0.33, y = 0.11.
            gem.SetLocalPosition({-0.4f + 0.07f * static_cast<float>(i % 12), 0.05f + 0.03f * static_cast<float>(i / 12), -0.6f});
            gem.AddComponent<BoxCollider>(world, Vec3(0.02f));
            auto& b = gem.AddComponent<Rigidbody>(world);
            b.SetMass(0.05f);
            b.SetDrag(10);
        }
        // Three simulated seconds, spent in the constructor so that the initial fall stays out of
        // the measured steps.
        for (int f = 0; f < 180; ++f) world.Step(1.0f / 60.0f); // settle
    }
};

void BM_NecklaceStep(benchmark::State& state) {
    GemChainScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.world.Step(1.0f / 60.0f);
    state.counters["bodies"] = static_cast<double>(s.world.BodyCount());
}
BENCHMARK(BM_NecklaceStep)->Arg(0)->Arg(36)->Unit(benchmark::kMicrosecond);

// The same while a gem is dragged across the rope by a kinematic body (contacts, enter/stay events).
void BM_NecklaceStepWhileDragging(benchmark::State& state) {
    GemChainScene s(36);
    Node& held = s.scene.CreateNode("held");
    held.SetLayer(kHandle);
    held.AddComponent<SphereCollider>(s.world, 0.012f);
    auto& body = held.AddComponent<Rigidbody>(s.world);
    body.SetKinematic(true);
    int frame = 0;
    for (auto _ : state) {
        // One crossing takes 120 frames: frame 30 gives t = 0.25 and x = -0.1. After frame 119 the
        // body jumps back to x = -0.2. The path keeps the rope's z and runs 0.15 below its ends.
        float t = static_cast<float>(frame++ % 120) / 120.0f;
        body.MovePosition({-0.2f + 0.4f * t, 0.45f, -0.63f});
        s.world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_NecklaceStepWhileDragging)->Unit(benchmark::kMicrosecond);
} // namespace
