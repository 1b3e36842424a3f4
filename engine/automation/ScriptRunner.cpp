/*
 * Plays a script one command at a time between frames. BeforeFrame drives it: it starts the
 * command at m_pc through Start and, when that command takes time, keeps it in m_waiting and tests
 * it again on later calls before moving on. OnEvent raises a flag that BeforeFrame reads, and a
 * failure goes through Fail, which sets m_done and so stops the loop. MayStartBeforeNextFrame
 * mirrors BeforeFrame's tests without advancing the script, so the two must change together.
 */
#include "engine/automation/ScriptRunner.hpp"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace atelier {
namespace {
// The text is copied because strtod needs a terminating zero, which a string_view need not have.
// The number must reach the end of the text: "12" parses, "12x" does not.
std::optional<double> AsNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::string str(s);
    char* end = nullptr;
    double v = std::strtod(str.c_str(), &end);
    if (!end || *end != '\0') return std::nullopt;
    return v;
}

// dump() would put quotes round a string, and it would then never equal a bare script literal.
std::string AsText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

bool IsTouch(std::string_view n) {
    return n == "down" || n == "move" || n == "up" || n == "tap" || n == "drag" || n == "tap-world" ||
           n == "down-world" || n == "move-world";
}

std::string JoinFrom(const std::vector<std::string>& args, std::size_t first) {
    std::string out;
    for (std::size_t i = first; i < args.size(); ++i) {
        if (i > first) out += ' ';
        out += args[i];
    }
    return out;
}
} // namespace

ScriptRunner::ScriptRunner(Script script, Trace& trace, SnapshotFn snapshot)
    : m_script(std::move(script)), m_trace(trace), m_snapshot(std::move(snapshot)) {}

nlohmann::json ScriptRunner::Lookup(const nlohmann::json& root, std::string_view path) {
    const nlohmann::json* node = &root;
    std::size_t start = 0;
    // The test is <= so that an empty last key is still looked up: "a." asks for "a" and then for
    // "" inside it, rather than returning "a" itself.
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        std::string key(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (node->is_object()) {
            auto it = node->find(key);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            auto idx = AsNumber(key);
            if (!idx || *idx < 0 || static_cast<std::size_t>(*idx) >= node->size()) return nullptr;
            node = &(*node)[static_cast<std::size_t>(*idx)];
        } else {
            return nullptr;
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return *node;
}

bool ScriptRunner::Compare(const nlohmann::json& actual, std::string_view op, std::string_view literal) {
    auto lit = AsNumber(literal);
    // Both sides must be numbers for this branch: 1.0 equals the literal "1" here, but a JSON
    // string "10" is compared as text and so sorts before "9".
    if (actual.is_number() && lit) {
        double a = actual.get<double>();
        double b = *lit;
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
        return false;
    }
    // Text comparison: null is written "null", booleans "true"/"false", strings as they are.
    std::string a = actual.is_null() ? "null" : AsText(actual);
    std::string b(literal);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    return false;
}

bool ScriptRunner::Matches(const ScriptCommand& cmd, std::string_view type, const nlohmann::json& fields) const {
    if (cmd.args[0] != type) return false;
    for (std::size_t i = 1; i < cmd.args.size(); ++i) {
        const auto& a = cmd.args[i];
        // What follows is the time limit, which Start reads, not a field to match.
        if (a == "within") break;
        auto eq = a.find('=');
        auto value = Lookup(fields, std::string_view(a).substr(0, eq));
        // Lookup gives null for a missing field too, so FIELD=null matches an absent field as well
        // as a null one.
        if (value.is_null() && a.substr(eq + 1) != "null") return false;
        if (!Compare(value, "==", std::string_view(a).substr(eq + 1))) return false;
    }
    return true;
}

void ScriptRunner::OnEvent(std::string_view type, const nlohmann::json& fields) {
    if (m_waiting && m_waiting->name == "until" && !m_eventSeen && Matches(*m_waiting, type, fields))
        m_eventSeen = true;
}

void ScriptRunner::Fail(const std::string& message) {
    // The first failure wins: later ones neither replace the message nor reach the trace.
    if (m_error) return;
    m_error = message;
    m_done = true;
    m_trace.Error(message);
}

void ScriptRunner::FailAt(const ScriptCommand& cmd, const std::string& message) {
    Fail(fmt::format("script line {} ({}): {}", cmd.line, cmd.text, message));
}

// Begins one command. Leaving m_waiting null means it has already ended, and BeforeFrame goes
// straight on to the next. The command must be an element of m_script, since m_waiting keeps its
// address beyond this call.
void ScriptRunner::Start(const ScriptCommand& cmd, double seconds) {
    if (cmd.name == "wait") {
        m_waiting = &cmd;
        m_deadline = seconds + std::atof(cmd.args[0].c_str());
    } else if (cmd.name == "frames") {
        m_waiting = &cmd;
        m_framesLeft = std::lround(std::atof(cmd.args[0].c_str()));
    } else if (cmd.name == "until") {
        m_waiting = &cmd;
        // Events published before this point do not count, even if they would match.
        m_eventSeen = false;
        double within = kDefaultUntilSeconds;
        for (std::size_t i = 1; i + 1 < cmd.args.size(); ++i)
            if (cmd.args[i] == "within") within = std::atof(cmd.args[i + 1].c_str());
        m_deadline = seconds + within;
    } else if (cmd.name == "expect") {
        // Without a snapshot function each path looks up as null, so only comparisons that hold
        // for "null" pass.
        auto snapshot = m_snapshot ? m_snapshot() : nlohmann::json::object();
        auto actual = Lookup(snapshot, cmd.args[0]);
        // The rest of the line is one literal, so a value of several words needs no quotes:
        // arguments "Game" and "Over" become "Game Over".
        const std::string literal = JoinFrom(cmd.args, 2);
        if (!Compare(actual, cmd.args[1], literal))
            FailAt(cmd, fmt::format("expected {} {} {}, but it is {}", cmd.args[0], cmd.args[1], literal,
                                    actual.is_null() ? "absent" : actual.dump()));
    } else if (cmd.name == "dump") {
        auto snapshot = m_snapshot ? m_snapshot() : nlohmann::json::object();
        m_trace.Write("snapshot", snapshot);
    } else if (cmd.name == "quit") {
        m_done = true;
    } else if (IsTouch(cmd.name)) {
        if (!m_touch.run) {
            FailAt(cmd, "touch commands need an input back end");
            return;
        }
        try {
            m_touch.run(cmd);
        } catch (const std::exception& e) {
            FailAt(cmd, e.what());
            return;
        }
        // Set even if the touch is already over; BeforeFrame asks busy() in the same pass and
        // moves on without a frame if so.
        m_waiting = &cmd;
    } else if (auto it = m_commands.find(cmd.name); it != m_commands.end()) {
        // The handler may set this through WaitWhile, so it is cleared first: whatever it holds
        // after the call belongs to this command.
        m_commandBusy = nullptr;
        try {
            it->second(cmd);
        } catch (const std::exception& e) {
            m_commandBusy = nullptr;
            FailAt(cmd, e.what());
            return;
        }
        if (m_commandBusy) m_waiting = &cmd;
    } else {
        FailAt(cmd, "command not available in this build");
    }
}

ScriptRunner::Next ScriptRunner::BeforeFrame(double seconds) {
    while (!m_done) {
        if (m_waiting) {
            const ScriptCommand& cmd = *m_waiting;
            if (cmd.name == "wait") {
                // For "wait 1" started at 0 with 60 frames a second, 59 frames give about 0.983 +
                // 0.008, still short of 1, while 60 frames pass even if the sum lands just under
                // 1.
                if (seconds + kSlack < m_deadline) return Next::RunFrame;
            } else if (cmd.name == "frames") {
                // With "frames 2" the count is 2, then 1, on the two calls that ask for a frame,
                // and 0 on the third, which ends the command.
                if (m_framesLeft-- > 0) return Next::RunFrame;
            } else if (IsTouch(cmd.name)) {
                if (m_touch.busy && m_touch.busy()) return Next::RunFrame;
            } else if (m_commandBusy) {
                // A command that works over frames reports its failure by throwing from `busy`.
                try {
                    if (m_commandBusy()) return Next::RunFrame;
                } catch (const std::exception& e) {
                    m_commandBusy = nullptr;
                    FailAt(cmd, e.what());
                    return Next::Finished;
                }
                m_commandBusy = nullptr;
            } else if (cmd.name == "until") {
                // The flag is tested before the deadline, so an event seen during the last frame
                // counts even if the time has run out.
                if (!m_eventSeen) {
                    if (seconds + kSlack >= m_deadline) {
                        FailAt(cmd, fmt::format("no {} by t = {:.2f} s", cmd.args[0], m_deadline));
                        return Next::Finished;
                    }
                    return Next::RunFrame;
                }
            }
            m_waiting = nullptr;
            continue;
        }
        if (m_pc >= m_script.Commands().size()) {
            m_done = true;
            break;
        }
        // m_pc moves on before the command runs, so it names the next command to start;
        // MayStartBeforeNextFrame begins its walk there.
        Start(m_script.Commands()[m_pc++], seconds);
    }
    return Next::Finished;
}

bool ScriptRunner::MayStartBeforeNextFrame(std::string_view name, double seconds) const {
    if (m_done) return false;
    // The command taking time now must end at the next check, as BeforeFrame will judge it.
    if (m_waiting) {
        const ScriptCommand& cmd = *m_waiting;
        if (cmd.name == "wait") {
            if (seconds + kSlack < m_deadline) return false;
        } else if (cmd.name == "frames") {
            if (m_framesLeft > 0) return false;
        } else if (IsTouch(cmd.name)) {
            if (m_touch.busy && m_touch.busy()) return false;
        } else if (m_commandBusy) {
            try {
                if (m_commandBusy()) return false;
            } catch (const std::exception&) {
                return false; // the command fails next time it is asked
            }
        } else if (cmd.name == "until") {
            // An unseen event either costs another frame or fails the script at its deadline; in
            // neither case does a later command start.
            if (!m_eventSeen) return false;
        }
    }
    // Then the commands after it, up to the first that surely takes a frame. Touches and the
    // application's commands may end at once, so the walk goes on past them.
    const auto& commands = m_script.Commands();
    for (std::size_t pc = m_pc; pc < commands.size(); ++pc) {
        const ScriptCommand& c = commands[pc];
        // Tested before the stops below, because a command that takes time still starts before its
        // frame is asked for.
        if (c.name == name) return true;
        if (c.name == "quit" || c.name == "until") return false;
        // A wait no longer than the slack ends in the pass that starts it, so "wait 0" does not
        // stop the walk.
        if (c.name == "wait" && std::atof(c.args[0].c_str()) > kSlack) return false;
        if (c.name == "frames" && std::lround(std::atof(c.args[0].c_str())) > 0) return false;
    }
    return false;
}
} // namespace atelier
