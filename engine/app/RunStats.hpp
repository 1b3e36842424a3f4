#pragma once
// The run's instruments: main-thread CPU time per frame and per phase of the frame, frames over the
// 1/60 s budget, percentiles, the wall time of each frame (what a player waits for: the GL driver's
// threads and the swap included), draw calls and triangles of the drawn frames, resident memory and the heap in use at marked
// moments (each level start), and the time from process start to the first presented frame. Written
// to the trace as "stats" records every so many frames and at the end of the run, and as JSON lines
// to the --stats file.
//
// The instruments run in every frame of every run, so they are kept cheap: two reads of the
// thread's CPU clock a frame (a system call each), the phases split from laps of the monotonic clock
// (read without entering the kernel) in proportion to the frame's CPU time, and no allocation per
// frame (the run's percentiles come from a fixed histogram).
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace atelier {
struct FrameStats;
class Trace;

class RunStats {
public:
    enum class Phase { Logic, Physics, Animation, Ui, Render, Count };
    static constexpr double BudgetMs = 1000.0 / 60.0;

    // `every` frames per periodic record (0: only the final one); `file` may be empty.
    RunStats(Trace& trace, std::string file, int every);
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    // Around one frame. In between, each Lap gives the time since the previous lap (or the frame's
    // start) to a phase; a phase may take several laps a frame.
    void BeginFrame();
    void Lap(Phase phase);
    void EndFrame(const FrameStats* drawn);

    // The wall time from the process's start to now, taken once: the first presented frame.
    void MarkFirstFrame();
    // The render quality in use, named in every record from now on ("" leaves it out).
    void SetQuality(std::string name) { m_quality = std::move(name); }
    // Wall milliseconds of the last finished frame.
    double LastWallMs() const { return m_lastWallMs; }
    // Resident memory now, under a label ("level 3").
    void MarkMemory(std::string label);
    // The closing record, once.
    void Finish();

    // Wall milliseconds since the process started.
    static double MillisecondsSinceProcessStart();

    nlohmann::json Summary() const;

    // Frame times of the whole run in bins about 1 % wide: percentiles without keeping every frame.
    class Histogram {
    public:
        void Add(float ms);
        // The q-quantile, to the bin's width (the exact maximum is kept apart).
        double Quantile(double q) const;
        std::int64_t Count() const { return m_count; }

    private:
        static constexpr double kMinMs = 0.001, kGrowth = 1.01;
        static constexpr int kBins = 1900; // 0.001 ms to beyond 100 s
        std::array<std::int32_t, kBins> m_bins{};
        std::int64_t m_count = 0;
    };

private:
    void M_write(const char* scope);
    static double M_wallMs();

    Trace& m_trace;
    std::FILE* m_file = nullptr;
    int m_every;
    bool m_finished = false;
    double m_frameStart = 0; // thread CPU ms
    double m_lapMark = 0;    // monotonic wall ms of the last lap
    double m_wallStart = 0;  // monotonic wall ms of the frame's start
    double m_lastWallMs = 0;
    std::string m_quality;
    std::array<double, static_cast<std::size_t>(Phase::Count)> m_frameLaps{};
    std::array<double, static_cast<std::size_t>(Phase::Count)> m_phaseTotal{};
    std::vector<float> m_frameMs; // CPU ms of every frame of the period (capacity reserved)
    Histogram m_allMs;            // of the whole run (for the final percentiles)
    float m_maxMs = 0;
    std::vector<float> m_wallMs; // wall ms of the same frames of the period (capacity reserved)
    Histogram m_allWallMs;
    int m_periodMaxDrawCalls = 0;
    std::int64_t m_periodDrawCalls = 0, m_periodDrawnFrames = 0;
    std::int64_t m_frames = 0;
    std::int64_t m_over = 0;
    std::int64_t m_drawnFrames = 0;
    std::int64_t m_drawCalls = 0;
    std::int64_t m_triangles = 0;
    int m_maxDrawCalls = 0;
    double m_firstFrameMs = -1;
    struct MemoryMark {
        std::string label;
        std::int64_t resident = 0, heap = -1;
    };
    std::vector<MemoryMark> m_memory;
};
} // namespace atelier
