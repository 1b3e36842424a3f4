// The painting kit on a garment-sized texture (1024 × 1024): one brush stroke per frame, the counters
// that follow it, a full recount for comparison, the whole finger-to-texel path and the set-up.
#include "engine/paint/AlphaCounter.hpp"
#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/paint/MeshRaycast.hpp"
#include "engine/paint/Paintable.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/paint/SeamFixer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
using namespace atelier;

constexpr int TextureSize = 1024;
constexpr float BrushRadius = 0.03f; // about 31 texels: a spray can's dot on a dress
constexpr float FrameStep = 0.02f;   // uv the finger moves in one frame of a steady drag

// A garment piece: front and back, each a 40 × 40 grid on one uv island, meeting at a seam in 3D.
std::shared_ptr<Mesh> GarmentMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "bench-garment";
    const int n = 40;
    for (int island = 0; island < 2; ++island) {
        auto base = static_cast<std::uint32_t>(m->positions.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                float fx = float(i) / n, fy = float(j) / n;
                m->positions.push_back({island + fx, fy, 0.1f * std::sin(fx * 6.0f)});
                m->uv.push_back({0.03f + island * 0.49f + fx * 0.45f, 0.03f + fy * 0.94f});
                m->normals.push_back({0, 0, -1});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                std::uint32_t a = base + j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
                m->indices.insert(m->indices.end(), {a, b, d, a, d, c});
            }
    }
    return SeamFixer::Generate(*m, 0, 1e-6f, 0.005f);
}

struct Garment {
    Scene scene{"bench", 0};
    Node* cloth = nullptr;
    MeshRenderer* renderer = nullptr;
    PaintableTexture* texture = nullptr;
    ChangeCounter* change = nullptr;
    AlphaCounter* alpha = nullptr;

    // Pairs of counters (a change and an alpha counter each) watching the texture.
    explicit Garment(int counterPairs) {
        cloth = &scene.CreateNode("cloth");
        cloth->SetLayer(3);
        renderer = &cloth->AddComponent<MeshRenderer>();
        renderer->SetMesh(GarmentMesh());
        auto tex = std::make_shared<Texture>("cloth", TextureSize, TextureSize);
        std::fill(tex->Pixels().begin(), tex->Pixels().end(), std::uint8_t(180));
        auto material = std::make_shared<Material>("Mat_Cloth");
        material->SetTexture("_MainTex", tex);
        renderer->SetMaterial(material);
        cloth->AddComponent<Paintable>();
        texture = &cloth->AddComponent<PaintableTexture>();
        texture->Activate();
        for (int i = 0; i < counterPairs; ++i) {
            change = &cloth->AddComponent<ChangeCounter>();
            change->Watch(*texture, renderer->DrawnMesh());
            alpha = &cloth->AddComponent<AlphaCounter>();
            alpha->Watch(*texture, renderer->DrawnMesh());
        }
    }
};

// Rows of 20 frames over the front; each pass over all 10 rows flips the colour, so every frame paints
// fresh texels as a real drag does.
PaintBrush StrokeBrush(std::int64_t i) {
    PaintBrush b;
    b.radius = BrushRadius;
    b.hardness = 0.6f;
    b.color = (i / 200) % 2 ? Color(0.9f, 0.2f, 0.3f, 1) : Color(0.1f, 0.5f, 0.9f, 1);
    return b;
}
Vec2 StrokePoint(std::int64_t i) {
    float t = float(i % 20) * FrameStep;
    return {0.1f + t, 0.2f + 0.6f * float((i / 20) % 10) / 10};
}

// arg: pairs of counters (change + alpha) watching the texture: 0, 1 (a garment piece), 8 (to lift
// the counters' share above the noise). Per-counter update = (time(8) − time(0)) / 16.
void BM_PaintStroke(benchmark::State& state) {
    Garment g(static_cast<int>(state.range(0)));
    int island = g.texture->IslandOf(0);
    std::int64_t i = 0;
    std::size_t changed = 0;
    for (auto _ : state) {
        changed +=
            g.texture->Stamp(StrokePoint(i), StrokePoint(i) + Vec2(FrameStep, 0), island, StrokeBrush(i))
                .changed;
        ++i;
    }
    state.counters["texels_changed"] = benchmark::Counter(double(changed) / double(i));
    if (g.change) benchmark::DoNotOptimize(g.change->Ratio());
}
BENCHMARK(BM_PaintStroke)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// What counting would cost without the stamps' reports: both counters recount the whole texture.
void BM_CounterFullRecount(benchmark::State& state) {
    Garment g(1);
    for (auto _ : state) {
        g.change->Recount();
        g.alpha->Recount();
        benchmark::DoNotOptimize(g.change->Count() + g.alpha->Count());
    }
}
BENCHMARK(BM_CounterFullRecount)->Unit(benchmark::kMicrosecond);

// The whole frame: finger point -> ray against the garment's 3200 triangles -> stroke -> counters.
void BM_ScreenStrokeFrame(benchmark::State& state) {
    Garment g(1);
    Node& tool = g.scene.CreateNode("spray");
    auto& decal = tool.AddComponent<DecalPainter>();
    decal.SetRadius(BrushRadius);
    auto& hit = tool.AddComponent<ScreenHitPainter>();
    hit.SetLayerMask(1u << 3);
    hit.SetHitProvider([&](Vec2 p, std::uint32_t) -> std::optional<SurfaceHit> {
        auto h = MeshRaycast::Cast(*g.renderer->DrawnMesh(), g.cloth->LocalToWorld(), Vec3(p / 500.0f, -5),
                                   Vec3(0, 0, 1));
        if (!h) return std::nullopt;
        return SurfaceHit{g.cloth, h->triangle, h->barycentric, h->uv, h->point, h->distance};
    });
    std::int64_t i = 0;
    for (auto _ : state) {
        decal.SetColor(StrokeBrush(i).color);
        // A drag over the front, 20 frames a row (about 9 pixels a frame at 500 pixels per unit).
        hit.StrokeTo({50.0f + float(i % 20) * 20.0f, 100.0f + float((i / 20) % 8) * 40.0f});
        if (i % 20 == 19) hit.EndStroke();
        ++i;
    }
    benchmark::DoNotOptimize(g.change->Ratio());
}
BENCHMARK(BM_ScreenStrokeFrame)->Unit(benchmark::kMicrosecond);

// Set-up, once per piece: seam-fixed copy, islands and texel map, counter masks.
void BM_GarmentSetUp(benchmark::State& state) {
    for (auto _ : state) {
        Garment g(1);
        benchmark::DoNotOptimize(g.change->Total());
    }
}
BENCHMARK(BM_GarmentSetUp)->Unit(benchmark::kMillisecond);
} // namespace
