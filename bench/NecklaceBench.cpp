// The necklace step's busiest frame, rendering excluded: the shipped rope template with 24 gems
// threaded on it and 36 loose gems on the table, one of the threaded gems pulled by the finger;
// per frame the scene, the sequences and tweens (gems sliding to pack), and the physics step.
// Reports the median and 99th percentile of one frame's CPU time.
#include "bench/BenchTiming.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/necklace/MakeNecklaceFacade.hpp"
#include "game/play/necklace/MakeNecklaceView.hpp"
#include "game/play/necklace/NecklaceAssets.hpp"
#include "game/play/necklace/SinglePearlView.hpp"
#include "game/presentation/JewelMesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_MakeNecklaceSettings.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace atelier;

// Builds the necklace step once and then times consecutive frames of it. The constructor hangs the
// rope, fills the facade with loose and threaded gems and runs warm-up frames; the benchmark then
// calls Frame on that same scene and sorts the elapsed times. The facade is the shared state
// through which rope, gems and counters meet. Members are built in declaration order, so each
// service stands before those that take it, and the physics world outlives the scene.
struct NecklaceScene {
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    Random random{7};
    Logger logger;
    SilentAudioPlayer audio{cache, time, logger};
    PhysicsWorld physics;
    Scene scene{"MainScene", 1};
    Module_LayerIndex layers;
    PlayProcessState_MakeNecklaceSettings settings;
    PlayerInputState input;
    MakeNecklaceFacade facade{input, logger};
    SinglePearlView* pulled = nullptr;

    NecklaceScene() {
        RegisterNecklaceAssets(cache);
        Node& point = scene.CreateNode("PointRope");
        point.SetPosition(Vec3(0, 1.12f, -0.63f));
        Node& table = scene.CreateNode("Table");
        table.AddComponent<BoxCollider>(physics, Vec3(1.9f, 0.08f, 1.3f), Vec3(0, 0.74f, -0.25f));
        ResourceLoader loader(cache);
        Node& rope = loader.Load<Prefab>("resources://Rope")->Instantiate(scene, &point);
        // Must precede the threading loop, which places its gems by link positions read from this
        // same facade.
        rope.GetComponent<MakeNecklaceView>()->Setup(facade, physics, layers, scheduler, point);
        const int kinds[] = {1, 4, 5};
        // Three columns of twelve, one kind each, since i % 3 picks both x and kind: i = 35 gives
        // x = 0.2, y = 0.8 + 0.02 * 11 = 1.02 and kind 5.
        for (int i = 0; i < 36; ++i) Gem(Vec3(-0.2f + 0.2f * (i % 3), 0.8f + 0.02f * (i / 3), -0.45f), kinds[i % 3]);
        // Gem i sits at link 1 + i, so links 1 to 24 are filled and link 0 stays bare.
        for (int i = 0; i < 24; ++i) {
            SinglePearlView& g = Gem(facade.Link(1 + i)->Position(), kinds[i % 3]);
            g.SetState(SinglePearlView::State::InRope);
            facade.AnalysisAddPos(g, 1 + i);
        }
        facade.AnalysisUseGravityPos();
        pulled = facade.PearlOnRope[12];
        pulled->Unfreeze();
        // The pull is already set, so these frames apply it too, and timing begins on frame 31.
        for (int i = 0; i < 30; ++i) Frame(); // loose gems come to rest, the group starts packing
    }

    // Number selects the prefab, so 4 loads Pearl_4. Its first child must carry a MeshRenderer
    // with a mesh, because the collider hull is made from that mesh while the body goes on the
    // root. The facade keeps only a raw pointer; the component belongs to its node.
    SinglePearlView& Gem(const Vec3& at, int number) {
        ResourceLoader loader(cache);
        Node& gem = loader.Load<Prefab>("resources://Pearl_" + std::to_string(number))->Instantiate(scene, nullptr);
        gem.SetLayer(layers.HandleObj);
        gem.SetPosition(at);
        gem.SetLocalScale(Vec3(1.2f));
        auto& collider = gem.Child(0)->AddComponent<MeshCollider>(physics);
        collider.SetConvex(true);
        collider.SetMesh(JewelMesh::SupportHull(*gem.Child(0)->GetComponent<MeshRenderer>()->GetMesh()));
        auto& body = gem.AddComponent<Rigidbody>(physics);
        body.SetMass(0.05f);
        body.SetDrag(10);
        auto& v = gem.AddComponent<SinglePearlView>(
            SinglePearlView::Services{facade, settings, layers, physics, scheduler, tweens, audio, bus, random}, 1);
        v.Bind(body, collider);
        facade.Pearls.push_back(&v);
        return v;
    }

    void Frame() {
        // The clock moves first so that everything below works on this frame's time. The pull is
        // added before the physics step that consumes it, and destroyed nodes are flushed only
        // after all other work.
        time.BeginFrame(bench::kFrame);
        // The held gem on the rope is pulled 12 px sideways: below the joint's break force.
        if (pulled) pulled->Body().AddForce(Vec3(12, 0, 0) * settings.MoveForceParam);
        scene.Update(bench::kFrame);
        scheduler.Update();
        physics.Step(bench::kFrame);
        scheduler.EndOfFrame();
        scene.FlushDestroyed();
    }
};

void BM_NecklaceBusiestFrame(benchmark::State& state) {
    NecklaceScene s;
    std::vector<double> us;
    // Room for far more than the 1200 samples, so no push_back reallocates inside the measured
    // loop.
    us.reserve(100000);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.Frame();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    // With 1200 sorted samples this reads index 600, and the 99th percentile reads 1200 * 99 / 100
    // = 1188. Both need at least one sample.
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["on_rope"] = static_cast<double>(s.facade.PearlOnRope.size());
    state.counters["gems"] = static_cast<double>(s.facade.Pearls.size());
}
// The scene is never reset, so a fixed count makes each run cover the same stretch of simulation.
BENCHMARK(BM_NecklaceBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);
} // namespace
