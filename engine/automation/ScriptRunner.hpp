#pragma once
// Runs an automation script against the frame loop: before each frame the loop asks what to do, and
// every record published on the bus is shown to the runner so `until` can wait for it.
#include "engine/automation/Script.hpp"
#include "engine/automation/Trace.hpp"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace atelier {
class ScriptRunner {
public:
    using SnapshotFn = std::function<nlohmann::json()>;
    // An `until` without `within` gives up after this many seconds.
    static constexpr double kDefaultUntilSeconds = 60.0;

    ScriptRunner(Script script, Trace& trace, SnapshotFn snapshot);

    // Touch commands (down, move, up, tap, drag) go to the input back end; the runner plays frames
    // while it is still busy with them. A handler that throws fails the command.
    struct TouchDriver {
        std::function<void(const ScriptCommand&)> run;
        std::function<bool()> busy;
    };
    void SetTouchDriver(TouchDriver driver) { m_touch = std::move(driver); }
    // Commands that take no time and are served by the application (press, screenshot). The handler
    // throws to fail the command; a command without a handler fails as not available.
    void SetCommand(std::string name, std::function<void(const ScriptCommand&)> handler) {
        m_commands[std::move(name)] = std::move(handler);
    }
    // Called by a command's handler whose work goes on over frames (an autoplayer): the next command
    // waits while `busy` says so; `busy` throws to fail the command (its work went wrong).
    void WaitWhile(std::function<bool()> busy) { m_commandBusy = std::move(busy); }

    enum class Next { RunFrame, Finished };
    // Runs the commands that take no time, and reports whether a frame must be played. `seconds` is the
    // run's unscaled clock, so waits keep going while the game's time scale is 0.
    Next BeforeFrame(double seconds);
    // Whether the next BeforeFrame(seconds) may start a command of that name before it asks for
    // another frame. Asked after a frame, so the off-screen loop draws only the frames a
    // `screenshot` can read; when in doubt the answer is yes (an extra frame drawn costs time only).
    bool MayStartBeforeNextFrame(std::string_view name, double seconds) const;
    void OnEvent(std::string_view type, const nlohmann::json& fields);

    bool Failed() const { return m_error.has_value(); }
    const std::string& Error() const { return *m_error; }
    // Ends the run with an error (e.g. the loop hit --max-seconds while commands were pending).
    void Fail(const std::string& message);
    bool Done() const { return m_done; }

    // Snapshot path lookup ("save.Coin"); a missing path gives null.
    static nlohmann::json Lookup(const nlohmann::json& root, std::string_view path);
    // Compares a snapshot value with a script literal: numbers numerically, else as text.
    static bool Compare(const nlohmann::json& actual, std::string_view op, std::string_view literal);

private:
    // Half a frame of slack keeps "wait 1" at exactly 60 frames despite float accumulation.
    static constexpr double kSlack = 0.5 / 60.0;

    bool Matches(const ScriptCommand& cmd, std::string_view type, const nlohmann::json& fields) const;
    void Start(const ScriptCommand& cmd, double seconds);
    void FailAt(const ScriptCommand& cmd, const std::string& message);

    Script m_script;
    Trace& m_trace;
    SnapshotFn m_snapshot;
    std::size_t m_pc = 0;
    bool m_done = false;
    std::optional<std::string> m_error;

    // The command that is taking time.
    const ScriptCommand* m_waiting = nullptr;
    double m_deadline = 0;       // wait: when it ends; until: when it fails
    long m_framesLeft = 0;       // frames
    bool m_eventSeen = false;    // until
    TouchDriver m_touch;
    std::map<std::string, std::function<void(const ScriptCommand&)>> m_commands;
    std::function<bool()> m_commandBusy;
};
} // namespace atelier
