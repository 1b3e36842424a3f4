// A frame of the GL renderer off-screen (720 × 1280, llvmpipe here): a stage of a few hundred
// toon meshes with a shadow-casting light, with and without a canvas of ~200 UI quads, and the
// CPU-side walk, cull and sort alone. Counters give the frame's draw calls and triangles.
#include "engine/platform/GlWindow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/platform/GlRenderBackend.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/render/UiDrawList.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
using namespace atelier;

std::shared_ptr<Mesh> BenchSphere(int rings, int segments) {
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(r) / rings * 3.14159265f,
                        p = static_cast<float>(s) / segments * 6.2831853f;
            const Vec3 n(std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p));
            // On a unit sphere the position is also the normal, so n serves for both; the radius
            // is 0.5.
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uv.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * (segments + 1) + s),
                       b = a + static_cast<std::uint32_t>(segments) + 1;
            // Both triangles are wound so that the cross product of their first two edges points
            // outward, as the normals do; another order could turn faces inside out. With 16
            // segments, r = 1 and s = 2 give a = 19 and b = 36, hence 19, 20, 37 and 19, 37, 36.
            for (std::uint32_t i : {a, a + 1, b + 1, a, b + 1, b})
                m->indices.push_back(i);
        }
    return m;
}

// The stage: a floor, `count` props in a grid in front of the camera, six toon materials.
struct RenderStage {
    Scene scene{"Bench", 1};
    Camera* camera = nullptr;

    explicit RenderStage(int count) {
        Node& cam = scene.CreateNode("Main Camera");
        cam.SetPosition({0, 3, -9});
        cam.SetLocalEulerDegrees({15, 0, 0});
        camera = &cam.AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        Node& light = scene.CreateNode("Light");
        light.SetLocalEulerDegrees({50, 30, 0});
        light.AddComponent<DirectionalLight>();

        std::vector<std::shared_ptr<Material>> mats;
        for (int i = 0; i < 6; ++i) {
            auto m = std::make_shared<Material>("Mat_" + std::to_string(i), "Toon");
            m->SetColor("_Color", {0.4f + 0.1f * i, 0.8f - 0.1f * i, 0.6f, 1});
            mats.push_back(m);
        }
        const auto sphere = BenchSphere(12, 16); // 384 triangles
        // The smallest square that holds all props: 100 gives 10, 300 gives 18 with the last row
        // partly filled. A count of 0 gives 0, but then the loop that divides by it does not run.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            Node& n = scene.CreateNode("Prop" + std::to_string(i));
            // i / side is meant as an integer division, the row. With side 18, prop 50 is in
            // column 14, row 2, at x = 3, z = 1.2. Scaled by half, a sphere has radius 0.25, so
            // props 0.6 apart do not touch.
            n.SetPosition({(i % side - side * 0.5f) * 0.6f, 0.3f, (i / side) * 0.6f});
            n.SetLocalScale(Vec3(0.5f));
            auto& r = n.AddComponent<MeshRenderer>();
            r.SetMesh(sphere);
            r.SetMaterial(mats[static_cast<std::size_t>(i) % mats.size()]);
        }
    }
};

GlWindow* BenchWindow() {
    static Logger log;
    // Created on the first call and shared by later benchmarks. A failed attempt is remembered as
    // null and not repeated, so callers must check. Nothing deletes the released window, which
    // keeps its teardown out of static destruction at exit.
    static GlWindow* window = GlWindow::TryCreateOffscreen(log).release();
    return window;
}

void SetCounters(benchmark::State& state, const FrameStats& s) {
    // These are the figures of the last frame, not sums; the stage stands still, so one frame
    // speaks for the run.
    state.counters["draws"] = s.drawCalls;
    state.counters["shadowDraws"] = s.shadowDrawCalls;
    state.counters["uiDraws"] = s.uiDrawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
}

void RenderFrames(benchmark::State& state, bool withUi) {
    GlWindow* window = BenchWindow();
    if (!window) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    Logger log;
    RenderStage stage(static_cast<int>(state.range(0)));
    GlRenderBackend backend(*window, log);
    backend.SetSceneSource([&stage](std::vector<Scene*>& out) { out.push_back(&stage.scene); });
    std::vector<Texture> atlases;
    for (int i = 0; i < 4; ++i)
        atlases.emplace_back("Atlas" + std::to_string(i), 64, 64);
    UiDrawList ui;
    for (int i = 0; i < 200; ++i) {
        UiQuad q;
        const Vec2 p((i % 10) * 70.0f, (i / 10) * 60.0f);
        q.position = {p, p + Vec2(60, 0), p + Vec2(60, 50), p + Vec2(0, 50)};
        q.uv = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
        // Runs of 50 consecutive quads share an atlas, so the texture changes three times in the
        // list: quad 120 uses atlas 2. The pointers stay valid because the vector is already full
        // and does not grow again.
        q.texture = &atlases[static_cast<std::size_t>(i / 50)];
        ui.Add(q);
    }
    backend.Render(); // uploads and shader builds happen once, outside the timing
    for (auto _ : state) {
        // Handed over anew before each Render, so its cost counts in every timed frame.
        if (withUi) backend.DrawUi(ui);
        backend.Render();
    }
    SetCounters(state, backend.LastFrameStats());
}

void BM_RenderFrame(benchmark::State& state) {
    RenderFrames(state, false);
}
// Wall time is used because llvmpipe rasterises on worker threads, whose work the calling thread's
// CPU clock does not see.
BENCHMARK(BM_RenderFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrameWithUi(benchmark::State& state) {
    RenderFrames(state, true);
}
BENCHMARK(BM_RenderFrameWithUi)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the renderer costs the CPU before any GL call: walking the scene, culling, sorting.
void BM_RenderListBuild(benchmark::State& state) {
    RenderStage stage(static_cast<int>(state.range(0)));
    SceneContents contents;
    RenderList list;
    for (auto _ : state) {
        contents.Gather({&stage.scene});
        // The view-projection is computed inside the loop and so is part of the measured time. The
        // aspect is that of the 720 × 1280 frame, which decides what culling keeps; no window is
        // needed.
        list.Build(contents, *stage.camera, stage.camera->ViewProjection(720.0f / 1280.0f));
        benchmark::DoNotOptimize(list.opaque.data());
    }
    state.counters["visible"] = list.visibleRenderers;
}
BENCHMARK(BM_RenderListBuild)->Arg(300)->Unit(benchmark::kMicrosecond);
} // namespace
