// The gluing step's busiest frames, driven headless through the real step: the gun held over the
// patch spraying glue that hits strands (each hit glues a strand and joints it to the strip), and
// the peel of a strip carrying a third of the patch. Per frame: input, the state's update, scene,
// sequences and tweens, physics (the glued strands' joints), animation (the strip) and particles.
// Reports the median and the 99th percentile of the frame's CPU time (this thread's).
#include "bench/FurStepBench.hpp"
#include "tests/game/play/sticky/StickyWorld.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
using namespace atelier;
using namespace atelier::stickytest;
using furbench::FurSweep;
using furbench::SweepOverPatch;

// A fresh gluing level, the gun taken.
void StickyBenchHoldGun(std::unique_ptr<StickyWorld>& world) {
    world.reset();
    world = std::make_unique<StickyWorld>();
    world->PreBuild();
    world->Enter();
    world->Seconds(0.5f);
    world->Down(world->GunGrip());
}

void BM_StickySprayHittingStrands(benchmark::State& state) {
    std::unique_ptr<StickyWorld> world;
    // A fresh patch before the whole of it is glued (the spray would have nothing to hit).
    SweepOverPatch(
        state, world, [&] { StickyBenchHoldGun(world); },
        [&] { return world->Glued() > 100 || world->state->StepIndex() != 1; }, FurSweep{0.15f, 0.07f, 0.03f, 0.05f},
        [] { return true; });
}
BENCHMARK(BM_StickySprayHittingStrands)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_StickyPeelWithGluedStrands(benchmark::State& state) {
    std::vector<double> ms;
    std::unique_ptr<StickyWorld> world;
    int frame = 0;
    auto fresh = [&] {
        StickyBenchHoldGun(world);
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
        const double t0 = furbench::ThreadCpuMs();
        world->MoveTo(Vec3(360, 760 - pull, 0));
        ms.push_back(furbench::ThreadCpuMs() - t0);
    }
    furbench::ReportPercentiles(state, ms);
}
BENCHMARK(BM_StickyPeelWithGluedStrands)->Unit(benchmark::kMicrosecond)->Iterations(1500);
} // namespace
