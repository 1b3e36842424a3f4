// The spray-painting step's busiest frame, headless: the customer in garment 3001 facing the main
// camera, every painted piece of her garment readied as the step readies it (seam-fixed mesh,
// collider, paintable texture at its real size, change counter), and the step's painter path: the
// finger's screen point through the posed-mesh hit provider, the stroke, every counter updated from
// the stroke, the judge's combined ratio. Rendering is excluded. The per-frame median and 99th
// percentile are reported as counters (microseconds).
//
// Then the counters' update after one stroke against a full recount of the same piece at 1024²,
// checked to give equal counts.
#include "engine/core/Time.hpp"
#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/paint/PaintableCloth.hpp"
#include "game/play/paint/PosedSurfaceHit.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/characters/ModelClass.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {
using namespace atelier;

constexpr int ClothLayer = 10;
constexpr Vec2 Screen(720, 1280);

struct PaintStage {
    Scene scene{"bench", 1};
    PhysicsWorld physics;
    Time time;
    Camera* camera = nullptr;
    std::vector<Node*> pieces;
    std::vector<ChangeCounter*> counters;
    Node* tool = nullptr;
    ScreenHitPainter* painter = nullptr;

    // textureSize 0 keeps the garment's own texture size.
    explicit PaintStage(int textureSize = 0) {
        Node& cam = scene.CreateNode("Camera");
        camera = &cam.AddComponent<Camera>();
        camera->SetFieldOfView(40);
        cam.SetPosition({0, 1.05f, -1.9f});
        cam.SetRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, 0.95f, 0) - cam.Position()), Vec3(0, 1, 0)));
        ModelView& view = CharacterBuilder::Assemble(scene, nullptr, CharacterLook{}, 3001);
        view.GetNode().SetLocalEulerDegrees({0, 180, 0});
        const ModelClass* cls = view.M_Model->GetNode().GetComponent<ModelClass>();
        // The painted pieces and the ones that stay, so a garment of four pieces has all four live.
        std::vector<Node*> all = cls->m_ClothPaint;
        all.insert(all.end(), cls->m_ClothStatic.begin(), cls->m_ClothStatic.end());
        for (Node* piece : all) {
            if (!piece->GetComponent<SkinnedMeshRenderer>()) continue;
            if (textureSize > 0) {
                auto* r = piece->GetComponent<SkinnedMeshRenderer>();
                r->SetMaterial(CharacterMaterials::Cloth("Mat_Bench_" + piece->Name(), Color(0.9f, 0.6f, 0.6f, 1), textureSize));
            }
            auto& texture = PaintableCloth::Prepare(*piece, ClothLayer, physics);
            auto& counter = piece->AddComponent<ChangeCounter>();
            counter.Watch(texture, piece->GetComponent<SkinnedMeshRenderer>()->DrawnMesh());
            pieces.push_back(piece);
            counters.push_back(&counter);
        }
        tool = &scene.CreateNode("PaintDecal");
        auto& decal = tool->AddComponent<DecalPainter>();
        decal.SetRadius(0.045f);
        decal.SetHardness(0.35f);
        decal.SetColor(Color(0.16f, 0.62f, 0.56f, 1));
        painter = &tool->AddComponent<ScreenHitPainter>();
        painter->SetHitProvider(PosedSurfaceHit::Make(*camera, physics, time, Screen));
        painter->SetLayerMask(LayerBit(ClothLayer));
        time.BeginFrame(1.0f / 60.0f);
    }

    // A drag back and forth over her front, 26 pixels a frame, as the built-in player sprays.
    Vec2 FingerAt(std::int64_t frame) const {
        const int row = static_cast<int>(frame / 18) % 20;
        const int col = static_cast<int>(frame % 18);
        const float x = 220.0f + 16.0f * static_cast<float>(row % 2 ? 17 - col : col) * 1.6f;
        return {x, 300.0f + 28.0f * static_cast<float>(row)};
    }
};

// CPU time of this thread, microseconds: other work on the machine does not count against the frame.
double CpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

void BM_PaintStepFrame(benchmark::State& state) {
    PaintStage s;
    std::vector<double> frames;
    std::int64_t frame = 0;
    double painted = 0;
    for (auto _ : state) {
        const double t0 = CpuMicros();
        s.time.BeginFrame(1.0f / 60.0f);
        s.painter->StrokeTo(s.FingerAt(frame++));
        painted = 1.0 - PaintCounter::CombinedRatio(s.counters);
        benchmark::DoNotOptimize(painted);
        frames.push_back(CpuMicros() - t0);
    }
    state.counters["pieces"] = static_cast<double>(s.pieces.size());
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["painted_pct"] = painted * 100.0;
}
BENCHMARK(BM_PaintStepFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// One stroke on a 1024² piece: what its counter spends following it (the stroke with the counter
// watching, less the same stroke on an identical piece without one), against counting the piece
// again from scratch. The followed count must equal the recount.
void BM_StrokeCounterUpdate(benchmark::State& state) {
    PaintStage watched(1024), bare(1024);
    ChangeCounter& counter = *watched.counters.front();
    for (ChangeCounter* c : bare.counters) c->GetNode().DestroyComponent(*c);
    bare.scene.FlushDestroyed();
    PaintableTexture& a = *watched.pieces.front()->GetComponent<PaintableTexture>();
    PaintableTexture& b = *bare.pieces.front()->GetComponent<PaintableTexture>();
    PaintBrush brush = watched.tool->GetComponent<DecalPainter>()->Brush();
    int i = 0;
    double with = 0, without = 0, recount = 0;
    for (auto _ : state) {
        brush.color = (i++ % 2) ? Color(0.2f, 0.5f, 0.9f, 1) : Color(0.9f, 0.3f, 0.4f, 1);
        const Vec2 at(0.3f + 0.01f * static_cast<float>(i % 30), 0.5f);
        const double t0 = CpuMicros();
        a.Stamp(at, at + Vec2(0.02f, 0), UvIslandMap::AnyIsland, brush);
        const double t1 = CpuMicros();
        b.Stamp(at, at + Vec2(0.02f, 0), UvIslandMap::AnyIsland, brush);
        const double t2 = CpuMicros();
        const std::size_t followed = counter.Count();
        counter.Recount();
        const double t3 = CpuMicros();
        if (counter.Count() != followed) state.SkipWithError("the counter's followed count differs from a recount");
        with += t1 - t0;
        without += t2 - t1;
        recount += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    const double update = std::max(1e-3, (with - without) / n);
    state.counters["stroke_us"] = without / n;
    state.counters["counter_update_us"] = update;
    state.counters["full_recount_us"] = recount / n;
    state.counters["recount_over_update"] = recount / n / update;
}
BENCHMARK(BM_StrokeCounterUpdate)->Iterations(1500)->Unit(benchmark::kMicrosecond);
} // namespace
