// The progress store: one committed write (what every change of a saved value costs the frame it
// happens in), a read from the in-memory copy, and opening a store of a typical size at start-up.
#include "engine/core/Log.hpp"
#include "engine/storage/SqliteKeyValueStore.hpp"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// A scratch folder for one benchmark run, removed afterwards.
struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("atelier-storebench-" + std::to_string(::getpid()));
    BenchFolder() { fs::create_directories(path); }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_StoreSetInt(benchmark::State& state) {
    BenchFolder folder;
    atelier::Logger log;
    atelier::SqliteKeyValueStore store(folder.path / atelier::SqliteKeyValueStore::FileName, log);
    std::int64_t coin = 0;
    // Wall time per write, the disk's share included: a frame waits for all of it.
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.SetInt("Coin", ++coin);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    std::sort(us.begin(), us.end());
    const auto at = [&us](double q) { return us.empty() ? 0.0 : us[std::min(us.size() - 1, std::size_t(double(us.size()) * q))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.empty() ? 0.0 : us.back();
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInt(benchmark::State& state) {
    BenchFolder folder;
    atelier::Logger log;
    atelier::SqliteKeyValueStore store(folder.path / atelier::SqliteKeyValueStore::FileName, log);
    for (int i = 0; i < 25; ++i) store.SetInt("Key" + std::to_string(i), i);
    store.SetInt("Coin", 220);
    std::int64_t sum = 0;
    for (auto _ : state) sum += store.GetInt("Coin", 0);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_StoreGetInt);

// The game keeps about 25 keys; opening checks the file and loads them all.
void BM_StoreOpen(benchmark::State& state) {
    BenchFolder folder;
    atelier::Logger log;
    const fs::path file = folder.path / atelier::SqliteKeyValueStore::FileName;
    {
        atelier::SqliteKeyValueStore store(file, log);
        for (int i = 0; i < 25; ++i) store.SetString("ListOfUnlock" + std::to_string(i), "4_1_1+4_2_3+6_1");
    }
    for (auto _ : state) {
        atelier::SqliteKeyValueStore store(file, log);
        benchmark::DoNotOptimize(store.Entries().size());
    }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);
} // namespace
