// Tweens: the per-frame cost of one active tween (value and node tweens), and the whole life of a
// short tween (made, ticked once, ended).
#include "bench/BenchTiming.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
using namespace atelier;

// Per active tween per frame: float value tweens through a getter and a setter.
void BM_TweenUpdateValue(benchmark::State& state) {
    TweenManager tweens;
    const auto n = state.range(0);
    std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
    for (auto& v : values)
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutElastic);
    for (auto _ : state)
        tweens.Update(bench::kFrame, bench::kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenUpdateValue)->Arg(1000);

// Per active tween per frame: local moves of scene nodes (life token check, transform write).
void BM_TweenUpdateNodeMove(benchmark::State& state) {
    Scene scene("bench", 0);
    TweenManager tweens;
    const auto n = state.range(0);
    for (int i = 0; i < n; ++i) {
        Node& node = scene.CreateNode("node");
        tweens.LocalMove(node, Vec3(1, 2, 3), 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state)
        tweens.Update(bench::kFrame, bench::kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdateNodeMove)->Arg(1000);

// Per tween: made, started and completed in one tick (duration 0), then dropped.
void BM_TweenCreateToEnd(benchmark::State& state) {
    TweenManager tweens;
    float v = 0;
    const auto n = state.range(0);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
        tweens.Update(bench::kFrame, bench::kFrame);
    }
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(v);
}
BENCHMARK(BM_TweenCreateToEnd)->Arg(100);
} // namespace
