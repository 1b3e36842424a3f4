// The shaving step's busiest frame, driven headless through the real step: the whole patch
// foamed, the razor held and moving back and forth over it (its cream mist flying, its edge
// entering strands), the can's flight over, the stage-2 watch running. Per frame: input, the
// state's update, scene, sequences and tweens, physics (triggers), animation and particles.
// Reports the median and the 99th percentile of the frame's CPU time (this thread's).
#include "bench/BenchTiming.hpp"
#include "tests/game/play/shave/ShaveWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <vector>

namespace {
using namespace atelier;
using namespace atelier::shavetest;

// CPU time of this thread, so other work on the machine does not count against a frame.
void BM_ShaveRazorOverFoamedPatch(benchmark::State& state) {
    std::vector<double> ms;
    ms.reserve(4096);
    // A fresh level whenever the razor has shaved the patch down (the step would end).
    std::unique_ptr<ShaveWorld> world;
    int frame = 0;
    auto fresh = [&] {
        world.reset();
        world = std::make_unique<ShaveWorld>();
        world->PreBuild();
        world->Enter();
        world->Foam(120);
        world->Seconds(2.5f); // stage 2: the razor is in, the bar restarted
        world->Down(world->ToolGrip(*world->facade.ShaveView()));
        frame = 0;
    };
    fresh();
    for (auto _ : state) {
        if (world->StrandsLeft() < 20 || !world->facade.ShaveView()) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
        // Side to side over the patch, as a hand shaves.
        const Vec3 centre = world->facade.Fur()->Parent()->Position() + Vec3(0, -0.1f, 0);
        const float sweep = 0.18f * std::sin(static_cast<float>(frame++) * 0.08f);
        const Vec3 at = world->TouchAt(centre + Vec3(sweep, 0.04f * std::cos(static_cast<float>(frame) * 0.05f), 0));
        const double t0 = bench::ThreadCpuMs();
        world->MoveTo(at);
        ms.push_back(bench::ThreadCpuMs() - t0);
    }
    bench::ReportPercentiles(state, ms);
}
BENCHMARK(BM_ShaveRazorOverFoamedPatch)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_ShaveFoamSpraying(benchmark::State& state) {
    std::vector<double> ms;
    ShaveWorld world;
    world.PreBuild();
    world.Enter();
    world.Seconds(0.5f);
    world.Down(world.ToolGrip(*world.facade.FoamKitView()));
    int frame = 0;
    for (auto _ : state) {
        const Vec3 centre = world.facade.Fur()->Parent()->Position() + Vec3(0, -0.1f, 0);
        const Vec3 at = world.TouchAt(centre + Vec3(0.15f * std::sin(static_cast<float>(frame++) * 0.07f), 0, 0));
        const double t0 = bench::ThreadCpuMs();
        world.MoveTo(at);
        ms.push_back(bench::ThreadCpuMs() - t0);
        if (world.state->StepIndex() != 1) {
            state.SkipWithError("stage 1 ended: the bench sprays too long");
            break;
        }
    }
    bench::ReportPercentiles(state, ms);
}
// Fewer frames than it takes to foam 90 % of the patch at this pace.
BENCHMARK(BM_ShaveFoamSpraying)->Unit(benchmark::kMicrosecond)->Iterations(150);
} // namespace
