// The gluing step's busiest frames, driven headless through the real step: the gun held over the
// patch spraying glue that hits strands (each hit glues a strand and joints it to the strip), and
// the peel of a strip carrying a third of the patch. Per frame: input, the state's update, scene,
// sequences and tweens, physics (the glued strands' joints), animation (the strip) and particles.
// Reports the median and the 99th percentile of the frame's CPU time (this thread's).
#include "bench/BenchTiming.hpp"
#include "tests/game/play/sticky/StickyWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {
using namespace atelier;
using namespace atelier::stickytest;

void BM_StickySprayHittingStrands(benchmark::State& state) {
    std::vector<double> ms;
    std::unique_ptr<StickyWorld> world;
    int frame = 0;
    auto fresh = [&] {
        world.reset();
        world = std::make_unique<StickyWorld>();
        world->PreBuild();
        world->Enter();
        world->Seconds(0.5f);
        world->Down(world->GunGrip());
        frame = 0;
    };
    fresh();
    for (auto _ : state) {
        // A fresh patch before the whole of it is glued (the spray would have nothing to hit).
        if (world->Glued() > 100 || world->state->StepIndex() != 1) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
        const Vec3 centre = world->facade.Fur()->Parent()->Position() + Vec3(0, -0.1f, 0);
        const float sweep = 0.15f * std::sin(static_cast<float>(frame++) * 0.07f);
        const Vec3 at = world->TouchAt(centre + Vec3(sweep, 0.03f * std::cos(static_cast<float>(frame) * 0.05f), 0));
        const double t0 = bench::ThreadCpuMs();
        world->MoveTo(at);
        ms.push_back(bench::ThreadCpuMs() - t0);
    }
    bench::ReportPercentiles(state, ms);
}
BENCHMARK(BM_StickySprayHittingStrands)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_StickyPeelWithGluedStrands(benchmark::State& state) {
    std::vector<double> ms;
    std::unique_ptr<StickyWorld> world;
    int frame = 0;
    auto fresh = [&] {
        world.reset();
        world = std::make_unique<StickyWorld>();
        world->PreBuild();
        world->Enter();
        world->Seconds(0.5f);
        world->Down(world->GunGrip());
        world->Glue(40);
        world->Up();
        world->Seconds(0.6f);
        world->Down(Vec3(360, 760, 0));
        frame = 0;
    };
    fresh();
    for (auto _ : state) {
        // Pulled down and back, never past the mark, so the strip stays on with its strands.
        if (world->state->StepIndex() != 2) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
        const float pull = 170.0f + 170.0f * std::sin(static_cast<float>(frame++) * 0.05f);
        const double t0 = bench::ThreadCpuMs();
        world->MoveTo(Vec3(360, 760 - pull, 0));
        ms.push_back(bench::ThreadCpuMs() - t0);
    }
    bench::ReportPercentiles(state, ms);
}
BENCHMARK(BM_StickyPeelWithGluedStrands)->Unit(benchmark::kMicrosecond)->Iterations(1500);
} // namespace
