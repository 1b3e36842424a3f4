// Event publication and observable change: the two paths every frame of the game goes through.
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Observable.hpp"

#include <benchmark/benchmark.h>

namespace {
// Times one Publish with 1, 3 or 10 subscribers and one SetValue with a single subscriber. The
// handlers write to locals that go to DoNotOptimize after the loop, which keeps their results in
// use.
struct BenchEvent {
    int value = 0;
};

void BM_EventPublish(benchmark::State& state) {
    atelier::EventBus bus;
    int sum = 0;
    std::vector<atelier::Disposable> subs;
    for (int i = 0; i < state.range(0); ++i)
        subs.push_back(bus.Subscribe<BenchEvent>([&sum](const BenchEvent& e) { sum += e.value; }));
    for (auto _ : state) bus.Publish(BenchEvent{1});
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventPublish)->Arg(1)->Arg(3)->Arg(10);

void BM_ObservableChange(benchmark::State& state) {
    atelier::Observable<int> value(0);
    int seen = 0;
    auto sub = value.Subscribe([&seen](const int& v) { seen = v; });
    int i = 0;
    // Counting up from 1 against the initial 0 makes every value differ from the one before, so
    // each iteration is a real change.
    for (auto _ : state) value.SetValue(++i);
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ObservableChange);
} // namespace
