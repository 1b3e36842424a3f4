/*
 * Plays a fixed number of levels in a row as one scheduled sequence, which the constructor starts.
 * Each level fills a fresh report that goes to the trace. An error in it ends the run through
 * Fail, otherwise the level is added to the totals and printed. After the last level the totals go
 * to the trace and the output as a summary, and the application is told to quit.
 */
#include "game/automation/AutoplayRun.hpp"

#include "engine/app/Application.hpp"
#include "engine/automation/Trace.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/types/StepCodeInfo.hpp"
#include "game/types/PlayProcessStates.hpp"

#include <chrono>
#include <fmt/format.h>
#include <map>
#include <string>
#include <nlohmann/json.hpp>

namespace atelier {
// Members are initialised in declaration order, and m_mainContainer comes before m_player. The
// callback is therefore copied before the move into m_player empties the parameter.
AutoplayRun::AutoplayRun(Application& app, std::function<Container*()> mainContainer, int levels, std::FILE* out)
    : m_app(app), m_mainContainer(mainContainer), m_levels(levels), m_out(out),
      m_player(app, std::move(mainContainer), app.Options().autoplayPolicy) {
    m_run = app.Scheduler().Start(M_runIE());
}

Sequence AutoplayRun::M_runIE() {
    // The first customer is on her way once the main scene exists.
    co_await m_app.Scheduler().WaitUntil([this] { return m_mainContainer && m_mainContainer(); });
    // Both clocks start after the wait, so loading the main scene does not count towards the speed
    // in the summary.
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = m_app.GetTime().UnscaledTime();
    int steps = 0, coins = 0;
    std::map<int, int> byCode; // steps played per step code
    for (int i = 0; i < m_levels; ++i) {
        LevelAutoplayReport report;
        co_await m_player.PlayIE(report);
        const std::string line = LevelAutoplay::Line(report);
        // Written before the error check, so a level that fails leaves its record in the trace
        // too.
        m_app.GetTrace().Write("autoplay", {{"level", report.level}, {"vip", report.vip}, {"steps", report.steps},
                                            {"coins", report.coins}, {"seconds", report.seconds},
                                            {"error", report.error}});
        if (!report.error.empty()) {
            m_app.Fail(line);
            co_return;
        }
        ++m_played;
        steps += report.steps;
        for (int code : report.stepCodes) ++byCode[code];
        coins += report.coins;
        std::fputs((line + "\n").c_str(), m_out);
        // Flushed per level, so progress shows at once even when the output is a pipe or a file.
        std::fflush(m_out);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = m_app.GetTime().UnscaledTime() - gameStart;
    // Steps by kind, in the order of the step-code table.
    std::string kinds;
    nlohmann::json kindCounts = nlohmann::json::object();
    for (const StepCodeInfo& info : StepCodeInfo::All()) {
        const auto it = byCode.find(std::stoi(std::string(info.Code)));
        // Kinds that were not played are left out of the list.
        if (it == byCode.end()) continue;
        const std::string name(ToString(info.PlayProcessState));
        kinds += fmt::format("{}{} {}", kinds.empty() ? "" : ", ", name, it->second);
        kindCounts[name] = it->second;
    }
    // The last figure is game time over wall time: 120 s played in 4 s gives 30x. A wall time of
    // zero prints 0x instead of dividing.
    const std::string summary =
        fmt::format("autoplay: {} levels, {} steps ({}), {} coins, {:.1f} s of game time in {:.2f} s of wall time ({:.0f}x)",
                    m_played, steps, kinds.empty() ? "none" : kinds, coins, game, wall, wall > 0 ? game / wall : 0.0);
    m_app.GetTrace().Write("autoplay", {{"levels", m_played}, {"steps", steps}, {"steps_by_kind", kindCounts}, {"coins", coins},
                                        {"game_seconds", game}, {"wall_seconds", wall}});
    std::fputs((summary + "\n").c_str(), m_out);
    std::fflush(m_out);
    m_app.Quit();
}
} // namespace atelier
