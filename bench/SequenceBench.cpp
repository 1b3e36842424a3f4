// Timed sequences: what one resumption costs, what a waiting sequence costs while it is not ready,
// and the whole life of a short sequence (start, one wait, end).
#include "bench/BenchTiming.hpp"
#include "engine/flow/SequenceScheduler.hpp"

#include <benchmark/benchmark.h>

namespace {
using namespace atelier;

Sequence EveryFrameIE(SequenceScheduler& s, int* counter) {
    for (;;) {
        ++*counter;
        co_await s.NextFrame();
    }
}

Sequence LongWaitIE(SequenceScheduler& s) {
    co_await s.Wait(1e9f);
}

Sequence OneFrameIE(SequenceScheduler& s, int* counter) {
    co_await s.NextFrame();
    ++*counter;
}

// Per resumption: n sequences each waiting for the next frame, all resumed by one Update.
void BM_SequenceResumeNextFrame(benchmark::State& state) {
    Time time;
    SequenceScheduler s(time);
    int counter = 0;
    const auto n = state.range(0);
    for (int i = 0; i < n; ++i)
        s.Start(EveryFrameIE(s, &counter));
    for (auto _ : state) {
        time.BeginFrame(bench::kFrame);
        s.Update();
    }
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_SequenceResumeNextFrame)->Arg(1000)->Arg(10000);

// Per waiting sequence per frame: a time wait that is not due yet.
void BM_SequencePendingWait(benchmark::State& state) {
    Time time;
    SequenceScheduler s(time);
    const auto n = state.range(0);
    for (int i = 0; i < n; ++i)
        s.Start(LongWaitIE(s));
    for (auto _ : state) {
        time.BeginFrame(bench::kFrame);
        s.Update();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequencePendingWait)->Arg(1000);

// Per sequence: call (frame allocation, eager part), Start, one resumption, end and release.
void BM_SequenceStartToEnd(benchmark::State& state) {
    Time time;
    SequenceScheduler s(time);
    int counter = 0;
    const auto n = state.range(0);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            s.Start(OneFrameIE(s, &counter));
        time.BeginFrame(bench::kFrame);
        s.Update();
    }
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_SequenceStartToEnd)->Arg(100);
} // namespace
