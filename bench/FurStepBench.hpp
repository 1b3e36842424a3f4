#pragma once
// What the fur-step benchmarks (shaving, gluing) share: the sweep of a held tool side to side over
// the patch, one timed frame a step.
#include "bench/BenchTiming.hpp"
#include "engine/core/Math.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace atelier::furbench {
using bench::ReportPercentiles;
using bench::ThreadCpuMs;

// The finger's path round a point 0.1 below the patch's bone: `across` × sin(frame × `acrossRate`)
// to the side, `up` × cos(frame × `upRate`) up and down.
struct FurSweep {
    float across = 0.15f;
    float acrossRate = 0.07f;
    float up = 0.0f;
    float upRate = 0.05f;
};

// Each iteration: a fresh level (untimed) when `stale` says the step has moved past what is
// measured, then one timed frame with the finger moved along the sweep. `keepOn` is asked after
// each frame; false ends the run (it reports why).
template <class World, class Fresh, class Stale, class KeepOn>
void SweepOverPatch(benchmark::State& state, std::unique_ptr<World>& world, Fresh fresh, Stale stale, FurSweep sweep,
                    KeepOn keepOn) {
    std::vector<double> ms;
    ms.reserve(4096);
    int frame = 0;
    fresh();
    for (auto _ : state) {
        if (stale()) {
            state.PauseTiming();
            fresh();
            frame = 0;
            state.ResumeTiming();
        }
        const Vec3 centre = world->facade.Fur()->Parent()->Position() + Vec3(0, -0.1f, 0);
        const float side = sweep.across * std::sin(static_cast<float>(frame++) * sweep.acrossRate);
        const Vec3 at = world->TouchAt(centre + Vec3(side, sweep.up * std::cos(static_cast<float>(frame) * sweep.upRate), 0));
        const double t0 = ThreadCpuMs();
        world->MoveTo(at);
        ms.push_back(ThreadCpuMs() - t0);
        if (!keepOn()) break;
    }
    ReportPercentiles(state, ms);
}
} // namespace atelier::furbench
