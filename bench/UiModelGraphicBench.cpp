// One frame of a 3D model drawn on a panel (the unlock panel's tool, the salesman's reel): the
// UiModelGraphic's triangles shaded, culled, painter-sorted and outlined with their fringes, for a
// smooth lathed body of about the spray can's size.
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/render/UiDrawList.hpp"
#include "engine/ui/UiMeshBuilder.hpp"
#include "game/presentation/tools/UiModelGraphic.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace atelier {
namespace {
// Builds an open tube around the y axis, from y = -1 to 1, as input for the model benchmark. It
// has (rings + 1) * sides vertices and 2 * sides * rings triangles: 1200 and 2304 for the 48 by 24
// body used below. rings must not be 0, since the height divides by it.
std::shared_ptr<Mesh> LathedBody(int sides, int rings) {
    auto m = std::make_shared<Mesh>();
    for (int r = 0; r <= rings; ++r) {
        const float y = -1.0f + 2.0f * float(r) / float(rings);
        // The radius waves between 0.37 and 0.53, so the outline is curved rather than straight.
        const float radius = 0.45f + 0.08f * std::sin(float(r) * 0.7f);
        for (int i = 0; i < sides; ++i) {
            const float a = 6.2831853f * float(i) / float(sides);
            const Vec3 n(std::cos(a), 0, std::sin(a));
            m->positions.push_back(n * radius + Vec3(0, y, 0));
            m->normals.push_back(n);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < sides; ++i) {
            // The column wraps, so the last side joins the first without duplicate vertices: with
            // 48 sides, column 48 becomes 0. The row needs no wrap, because the loop above also
            // made row rings.
            const auto at = [&](int rr, int ii) { return std::uint32_t(rr * sides + (ii % sides)); };
            // Two triangles per quad, both counter-clockwise seen from outside so that culling
            // treats them alike. With 48 sides, the first quad gives 0, 48, 49 and 0, 49, 1.
            for (std::uint32_t v : {at(r, i), at(r + 1, i), at(r + 1, i + 1), at(r, i), at(r + 1, i + 1), at(r, i + 1)})
                m->indices.push_back(v);
        }
    return m;
}

void BM_UiModelGraphicFrame(benchmark::State& state) {
    Scene scene("Ui", 1);
    Node& root = scene.CreateNode("Model");
    auto& graphic = root.AddComponent<UiModelGraphic>();
    Node& part = scene.CreateNode("Body", &root);
    part.AddComponent<MeshRenderer>().SetMesh(LathedBody(48, 24));
    part.SetLocalEulerDegrees({-15, 20, 10});
    UiDrawList list;
    std::vector<double> us;
    // More than the 2000 iterations set below, so push_back never reallocates inside the loop.
    us.reserve(4000);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Clearing is part of the timed frame; it also keeps the quads of earlier frames from
        // piling up.
        list.Clear();
        UiMeshBuilder builder(list, nullptr);
        // Scales first, then moves. The negative y scale turns the model's up into smaller y: (0,
        // 1, 0) lands at (360, 380, 0).
        builder.SetTransform(glm::translate(Mat4(1), Vec3(360, 560, 0)) * glm::scale(Mat4(1), Vec3(180, -180, 180)));
        graphic.Populate(builder, UiRect{});
        benchmark::DoNotOptimize(list.Quads().data());
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    // Needs at least one sample, which the fixed iteration count provides. With 2000 samples the
    // median is element 1000 and p99 element 1980.
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["triangles"] = double(graphic.LastTriangleCount());
    state.counters["fringes"] = double(graphic.LastFringeCount());
}
BENCHMARK(BM_UiModelGraphicFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);
} // namespace
} // namespace atelier
