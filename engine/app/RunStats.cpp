#include "engine/app/RunStats.hpp"

#include "engine/automation/Trace.hpp"
#include "engine/core/SystemMemory.hpp"
#include "engine/render/FrameStats.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace atelier {
namespace {
// CPU time of the calling thread: what the main thread spent, not what the machine was doing. The
// browser has no thread clock: there the page's monotonic clock stands in (the main thread is the
// page's, so the two differ only by what the browser itself did in between).
double ThreadCpuMs() {
    timespec t{};
#ifdef __EMSCRIPTEN__
    clock_gettime(CLOCK_MONOTONIC, &t);
#else
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
#endif
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Reorders `values` (the caller clears them afterwards anyway).
double Percentile(std::vector<float>& values, double q) {
    if (values.empty()) return 0;
    const std::size_t k = std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

constexpr const char* PhaseNames[] = {"logic", "physics", "animation", "ui", "render"};
} // namespace

RunStats::RunStats(Trace& trace, std::string file, int every) : m_trace(trace), m_every(every) {
    if (!file.empty()) m_file = std::fopen(file.c_str(), "w");
    // A period's frames fit without growing; a huge period grows once in a while, never per frame.
    m_frameMs.reserve(static_cast<std::size_t>(std::clamp(every, 1, 1 << 16)));
    m_wallMs.reserve(m_frameMs.capacity());
}

double RunStats::M_wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RunStats::Histogram::Add(float ms) {
    const double v = std::max(static_cast<double>(ms), kMinMs);
    const int bin = static_cast<int>(std::log(v / kMinMs) / std::log(kGrowth));
    ++m_bins[static_cast<std::size_t>(std::clamp(bin, 0, kBins - 1))];
    ++m_count;
}

double RunStats::Histogram::Quantile(double q) const {
    if (m_count == 0) return 0;
    // The same rank as the exact percentile of the period records: element floor(q * n) in order.
    const std::int64_t rank = std::min(m_count - 1, static_cast<std::int64_t>(q * static_cast<double>(m_count)));
    std::int64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += m_bins[static_cast<std::size_t>(i)];
        // The bin's geometric middle: within half a bin (0.5 %) of every value in it.
        if (seen > rank) return kMinMs * std::pow(kGrowth, i + 0.5);
    }
    return kMinMs * std::pow(kGrowth, kBins);
}

RunStats::~RunStats() {
    if (m_file) std::fclose(m_file);
}

double RunStats::MillisecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat: start time in clock ticks after boot; /proc/uptime: now.
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && (rest >> field); ++i) {
    }
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (uptime - started) * 1e3;
}

void RunStats::BeginFrame() {
    m_frameStart = ThreadCpuMs();
    m_lapMark = M_wallMs();
    m_wallStart = m_lapMark;
    m_frameLaps = {};
}

void RunStats::Lap(Phase phase) {
    const double now = M_wallMs();
    m_frameLaps[static_cast<std::size_t>(phase)] += now - m_lapMark;
    m_lapMark = now;
}

void RunStats::EndFrame(const FrameStats* drawn) {
    const double cpu = ThreadCpuMs() - m_frameStart;
    const auto ms = static_cast<float>(cpu);
    // The frame's CPU time, split between the phases as their wall-clock laps were: the same as
    // timing each phase on the CPU clock while the thread runs, without a system call per phase.
    double laps = 0;
    for (double l : m_frameLaps) laps += l;
    if (laps > 0)
        for (std::size_t i = 0; i < m_phaseTotal.size(); ++i) m_phaseTotal[i] += cpu * m_frameLaps[i] / laps;
    m_lastWallMs = M_wallMs() - m_wallStart;
    m_allMs.Add(ms);
    m_allWallMs.Add(static_cast<float>(m_lastWallMs));
    // The period's frames are kept only for periodic records: a run without them (every 0) would
    // otherwise keep every frame it ever drew.
    if (m_every > 0) {
        m_frameMs.push_back(ms);
        m_wallMs.push_back(static_cast<float>(m_lastWallMs));
    }
    m_maxMs = std::max(m_maxMs, ms);
    ++m_frames;
    if (ms > BudgetMs) ++m_over;
    if (drawn) {
        ++m_drawnFrames;
        m_drawCalls += drawn->drawCalls;
        m_triangles += drawn->triangles;
        m_maxDrawCalls = std::max(m_maxDrawCalls, drawn->drawCalls);
        ++m_periodDrawnFrames;
        m_periodDrawCalls += drawn->drawCalls;
        m_periodMaxDrawCalls = std::max(m_periodMaxDrawCalls, drawn->drawCalls);
    }
    if (m_every > 0 && static_cast<int>(m_frameMs.size()) >= m_every) M_write("period");
}

void RunStats::MarkFirstFrame() {
    if (m_firstFrameMs < 0) m_firstFrameMs = MillisecondsSinceProcessStart();
}

void RunStats::MarkMemory(std::string label) { m_memory.push_back({std::move(label), ResidentBytes(), HeapInUseBytes()}); }

nlohmann::json RunStats::Summary() const {
    nlohmann::json phases = nlohmann::json::object();
    for (std::size_t i = 0; i < static_cast<std::size_t>(Phase::Count); ++i)
        phases[PhaseNames[i]] = m_frames ? m_phaseTotal[i] / static_cast<double>(m_frames) : 0.0;
    nlohmann::json memory = nlohmann::json::array();
    for (const MemoryMark& mark : m_memory) {
        nlohmann::json entry = {{"at", mark.label}, {"rss_mb", static_cast<double>(mark.resident) / 1048576.0}};
        if (mark.heap >= 0) entry["heap_mb"] = static_cast<double>(mark.heap) / 1048576.0;
        memory.push_back(std::move(entry));
    }
    return {{"frames", m_frames},
            {"over_budget", m_over},
            {"p50_ms", m_allMs.Quantile(0.5)},
            {"p99_ms", m_allMs.Quantile(0.99)},
            {"max_ms", static_cast<double>(m_maxMs)},
            {"phase_mean_ms", phases},
            {"drawn_frames", m_drawnFrames},
            {"draw_calls_mean", m_drawnFrames ? static_cast<double>(m_drawCalls) / static_cast<double>(m_drawnFrames) : 0.0},
            {"draw_calls_max", m_maxDrawCalls},
            {"triangles_mean", m_drawnFrames ? static_cast<double>(m_triangles) / static_cast<double>(m_drawnFrames) : 0.0},
            {"rss_mb", static_cast<double>(ResidentBytes()) / 1048576.0},
            {"memory", memory},
            {"wall_p50_ms", m_allWallMs.Quantile(0.5)},
            {"wall_p99_ms", m_allWallMs.Quantile(0.99)},
            {"first_frame_ms", m_firstFrameMs}};
}

void RunStats::M_write(const char* scope) {
    nlohmann::json record;
    if (std::string_view(scope) == "period") {
        const double max = m_frameMs.empty() ? 0.0 : *std::max_element(m_frameMs.begin(), m_frameMs.end());
        record = {{"scope", scope},
                  {"frames", m_frameMs.size()},
                  {"p50_ms", Percentile(m_frameMs, 0.5)},
                  {"p99_ms", Percentile(m_frameMs, 0.99)},
                  {"max_ms", max},
                  {"wall_p50_ms", Percentile(m_wallMs, 0.5)},
                  {"wall_p99_ms", Percentile(m_wallMs, 0.99)},
                  {"drawn_frames", m_periodDrawnFrames},
                  {"draw_calls_max", m_periodMaxDrawCalls},
                  {"draw_calls_mean", m_periodDrawnFrames ? static_cast<double>(m_periodDrawCalls) / static_cast<double>(m_periodDrawnFrames) : 0.0},
                  {"rss_mb", static_cast<double>(ResidentBytes()) / 1048576.0}};
    } else {
        record = Summary();
        record["scope"] = scope;
    }
    if (!m_quality.empty()) record["quality"] = m_quality;
    m_frameMs.clear();
    m_wallMs.clear();
    m_periodDrawCalls = m_periodDrawnFrames = 0;
    m_periodMaxDrawCalls = 0;
    m_trace.Write("stats", record);
    if (m_file) {
        std::fprintf(m_file, "%s\n", record.dump().c_str());
        std::fflush(m_file);
    }
}

void RunStats::Finish() {
    if (m_finished) return;
    m_finished = true;
    M_write("run");
}
} // namespace atelier
