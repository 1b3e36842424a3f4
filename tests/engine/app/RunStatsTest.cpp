#include "engine/app/RunStats.hpp"

#include "engine/automation/Trace.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/FrameStats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <random>
#include <vector>

namespace atelier {
namespace {
// The run's percentiles come from a histogram; they must agree with the exact order statistic of
// the same frames to within the bins' width, for spread-out and for heavy-tailed frame times.
TEST(RunStatsHistogram, QuantilesMatchTheExactOrderStatistic) {
    std::mt19937 rng(7);
    std::lognormal_distribution<float> frames(-1.0f, 1.2f);
    RunStats::Histogram h;
    std::vector<float> all;
    for (int i = 0; i < 20000; ++i) {
        const float ms = frames(rng);
        h.Add(ms);
        all.push_back(ms);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(h.Count(), 20000);
    for (double q : {0.0, 0.5, 0.9, 0.99, 0.999}) {
        const double exact = all[std::min(all.size() - 1, static_cast<std::size_t>(q * static_cast<double>(all.size())))];
        EXPECT_NEAR(h.Quantile(q), exact, exact * 0.011) << "q=" << q;
    }
}

TEST(RunStatsHistogram, EmptyTinyAndHugeFrames) {
    RunStats::Histogram h;
    EXPECT_EQ(h.Quantile(0.5), 0.0);
    h.Add(0.0f);   // a frame too short to measure lands in the first bin
    h.Add(1e9f);   // a stall beyond the last bin lands in the last, not out of bounds
    EXPECT_LT(h.Quantile(0.0), 0.0011);
    EXPECT_GT(h.Quantile(0.99), 1e5);
}

TEST(RunStats, PhasesShareTheFrameTimeAndPeriodsCountFrames) {
    Time time;
    Trace trace(time);
    RunStats stats(trace, "", 3);
    for (int f = 0; f < 5; ++f) {
        stats.BeginFrame();
        volatile double sink = 0;
        for (int i = 0; i < 20000; ++i) sink = sink + i;
        stats.Lap(RunStats::Phase::Logic);
        stats.Lap(RunStats::Phase::Ui);
        stats.EndFrame(nullptr);
    }
    const nlohmann::json s = stats.Summary();
    EXPECT_EQ(s["frames"], 5);
    const double frame = s["p50_ms"].get<double>();
    const double logic = s["phase_mean_ms"]["logic"].get<double>();
    const double ui = s["phase_mean_ms"]["ui"].get<double>();
    EXPECT_GT(logic, 0);
    EXPECT_GT(logic, ui); // the work was in the first lap
    EXPECT_NEAR(logic + ui, frame, frame * 0.5);
}
// A frame that waits (for the GL driver's threads, the swap) costs the main thread little CPU but
// a player its wall time; each period says both, with its own draw calls and the quality in use.
TEST(RunStats, PeriodsCarryWallTimeTheirDrawCallsAndTheQuality) {
    const auto file = std::filesystem::temp_directory_path() / "atelier-runstats-period.jsonl";
    Time time;
    Trace trace(time);
    {
        RunStats stats(trace, file.string(), 2);
        stats.SetQuality("low");
        FrameStats busy, light;
        busy.drawCalls = 40;
        light.drawCalls = 10;
        const FrameStats* const frames[] = {&busy, &light, &light, nullptr};
        for (const FrameStats* drawn : frames) {
            stats.BeginFrame();
            if (drawn == &busy) std::this_thread::sleep_for(std::chrono::milliseconds(25));
            stats.EndFrame(drawn);
        }
        EXPECT_GE(stats.LastWallMs(), 0.0);
        stats.Finish();
    }
    std::ifstream in(file);
    std::vector<nlohmann::json> records;
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    std::filesystem::remove(file);
    ASSERT_EQ(records.size(), 3u);
    const nlohmann::json &first = records[0], &second = records[1], &run = records[2];
    EXPECT_EQ(first["scope"], "period");
    EXPECT_EQ(first["draw_calls_max"], 40);
    EXPECT_DOUBLE_EQ(first["draw_calls_mean"].get<double>(), 25.0);
    EXPECT_GE(first["wall_p99_ms"].get<double>(), 24.0);
    EXPECT_LT(first["max_ms"].get<double>(), 20.0) << "sleeping is not CPU time";
    EXPECT_EQ(second["draw_calls_max"], 10);
    EXPECT_EQ(second["drawn_frames"], 1);
    EXPECT_LT(second["wall_p99_ms"].get<double>(), 24.0);
    for (const auto& r : records) EXPECT_EQ(r["quality"], "low");
    EXPECT_EQ(run["draw_calls_max"], 40);
    EXPECT_TRUE(run.contains("wall_p50_ms"));
}
} // namespace
} // namespace atelier
