// The shaving step's busiest frame, driven headless through the real step: the whole patch
// foamed, the razor held and moving back and forth over it (its cream mist flying, its edge
// entering strands), the can's flight over, the stage-2 watch running. Per frame: input, the
// state's update, scene, sequences and tweens, physics (triggers), animation and particles.
// Reports the median and the 99th percentile of the frame's CPU time (this thread's).
#include "bench/FurStepBench.hpp"
#include "tests/game/play/shave/ShaveWorld.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
using namespace atelier;
using namespace atelier::shavetest;
using furbench::FurSweep;
using furbench::SweepOverPatch;

void BM_ShaveRazorOverFoamedPatch(benchmark::State& state) {
    // A fresh level whenever the razor has shaved the patch down (the step would end).
    std::unique_ptr<ShaveWorld> world;
    auto fresh = [&] {
        world.reset();
        world = std::make_unique<ShaveWorld>();
        world->PreBuild();
        world->Enter();
        world->Foam(120);
        world->Seconds(2.5f); // stage 2: the razor is in, the bar restarted
        world->Down(world->ToolGrip(*world->facade.ShaveView()));
    };
    // Side to side over the patch, as a hand shaves.
    SweepOverPatch(
        state, world, fresh, [&] { return world->StrandsLeft() < 20 || !world->facade.ShaveView(); },
        FurSweep{0.18f, 0.08f, 0.04f, 0.05f}, [] { return true; });
}
BENCHMARK(BM_ShaveRazorOverFoamedPatch)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_ShaveFoamSpraying(benchmark::State& state) {
    std::unique_ptr<ShaveWorld> world;
    auto fresh = [&] {
        world = std::make_unique<ShaveWorld>();
        world->PreBuild();
        world->Enter();
        world->Seconds(0.5f);
        world->Down(world->ToolGrip(*world->facade.FoamKitView()));
    };
    SweepOverPatch(state, world, fresh, [] { return false; }, FurSweep{0.15f, 0.07f, 0.0f, 0.05f}, [&] {
        if (world->state->StepIndex() == 1) return true;
        state.SkipWithError("stage 1 ended: the bench sprays too long");
        return false;
    });
}
// Fewer frames than it takes to foam 90 % of the patch at this pace.
BENCHMARK(BM_ShaveFoamSpraying)->Unit(benchmark::kMicrosecond)->Iterations(150);
} // namespace
