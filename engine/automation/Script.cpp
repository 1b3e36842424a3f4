/*
 * Turns script text into a list of commands, or throws at the first line that breaks a rule. Each
 * line loses its comment, is split into tokens, and is then checked against the command table for
 * its name and argument count. Checks on the form of the arguments follow, and range checks come
 * last because they rely on the earlier ones. Commands are only stored here, in script order, not
 * carried out.
 */
#include "engine/automation/Script.hpp"

#include "engine/core/StrictNumber.hpp"

#include <fmt/format.h>
#include <sstream>

namespace atelier {
namespace {
// Both ends are included: {"ads", 1, 2} takes one or two arguments, and {"until", 1, -1} takes one
// or more.
struct Arity {
    std::string_view name;
    int min;
    int max; // -1 = unbounded
};
// The touch, press, ads, autoplay and screenshot commands arrive with the systems they drive.
constexpr Arity kCommands[] = {
    {"wait", 1, 1}, {"frames", 1, 1}, {"until", 1, -1}, {"expect", 3, -1}, {"dump", 0, 0}, {"quit", 0, 0},
    {"down", 2, 2}, {"move", 2, 2}, {"up", 0, 0}, {"tap", 2, 2}, {"drag", 5, 5},
    {"press", 1, 1}, {"screenshot", 1, 1}, {"emit", 1, -1}, {"ads", 1, 2},
    {"begin-level", 0, 0}, {"autoplay-step", 0, 0}, {"autoplay-level", 0, 1},
    {"tap-world", 3, 3}, {"down-world", 3, 3}, {"move-world", 3, 3},
};
// Commands whose arguments are all numbers.
constexpr std::string_view kNumeric[] = {"wait", "frames", "down", "move", "tap", "drag",
                                         "tap-world", "down-world", "move-world"};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// name is unknown.
const Arity* Find(std::string_view name) {
    for (auto& a : kCommands)
        if (a.name == name) return &a;
    return nullptr;
}

bool IsNumber(const std::string& s) { return ParseStrictFinite(s).has_value(); }

// Longest stretch of game time one command may ask for: a day. Past that a typo is likelier than intent,
// and an endless wait would hold the run for ever.
constexpr double kMaxSeconds = 86400;
// Sixty frames for each second of kMaxSeconds, which makes 5184000.
constexpr long long kMaxFrames = 60LL * 86400;

// The range checks of the commands that take durations and counts.
void CheckRanges(const ScriptCommand& cmd) {
    auto fail = [&](std::string what) {
        throw ScriptError(fmt::format("script line {}: '{}' {}", cmd.line, cmd.name, what));
    };
    // Dereferences the parsed value without a test, so the caller must already have established
    // that the argument is a number.
    auto seconds = [&](const std::string& a, bool zeroAllowed) {
        const double v = *ParseStrictFinite(a);
        if (v < 0 || (!zeroAllowed && v == 0) || v > kMaxSeconds)
            fail(fmt::format("needs seconds {} {} to {}, got '{}'", zeroAllowed ? "from" : "above", 0, kMaxSeconds, a));
    };
    if (cmd.name == "wait") seconds(cmd.args[0], true);
    if (cmd.name == "drag") seconds(cmd.args[4], true);
    // The earlier number check lets a fraction such as 2.5 through; the integer parse refuses it
    // here.
    if (cmd.name == "frames") {
        const auto n = ParseStrictInteger(cmd.args[0]);
        if (!n || *n < 0 || *n > kMaxFrames)
            fail(fmt::format("needs a whole number of frames from 0 to {}, got '{}'", kMaxFrames, cmd.args[0]));
    }
    // Parse has already made sure that a number follows "within". A limit of 0 is refused, while
    // "wait 0" is allowed.
    if (cmd.name == "until")
        for (std::size_t i = 1; i + 1 < cmd.args.size(); ++i)
            if (cmd.args[i] == "within") seconds(cmd.args[i + 1], false);
}

} // namespace

std::vector<std::string> Script::Tokenize(std::string_view line, std::string_view where) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Without this exit, trailing blanks would add an empty token at the end.
        if (i >= line.size()) break;
        std::string tok;
        bool quoted = false;
        // A double-quoted stretch, anywhere in an argument, keeps its spaces: name="two words".
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            // The quotes are dropped and may sit inside a token: a"b c"d becomes the single token
            // ab cd. A quote cannot be escaped, and "" gives an empty token.
            if (line[i] == '"') quoted = !quoted;
            else tok += line[i];
            ++i;
        }
        if (quoted) throw ScriptError(fmt::format("{}: unterminated quote", where));
        out.push_back(std::move(tok));
    }
    return out;
}

// Quotes stay in the result because Tokenize needs them, and both toggle on every quote so they
// agree on what is quoted. After an unclosed quote a '#' is kept, and Tokenize then reports the
// quote.
std::string Script::StripComment(std::string_view text) {
    std::string line(text);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) {
            line.resize(i);
            break;
        }
    }
    return line;
}

bool Script::IsKnown(std::string_view name) { return Find(name) != nullptr; }

Script Script::Parse(std::string_view text) {
    Script script;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    bool first = true;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Editors on some systems start a text with a byte-order mark; it is no part of the command.
        if (first && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        first = false;
        // Tokenize does not treat a carriage return as a blank, so a leftover one would stick to
        // the last token and make "quit" unknown.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto tokens = Tokenize(StripComment(raw), fmt::format("script line {}", lineNo));
        // Blank and comment-only lines yield no command but still count, so line numbers in errors
        // match the text.
        if (tokens.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.name = tokens.front();
        cmd.args.assign(tokens.begin() + 1, tokens.end());
        cmd.text = raw;
        const Arity* arity = Find(cmd.name);
        if (!arity) throw ScriptError(fmt::format("script line {}: unknown command '{}'", lineNo, cmd.name));
        const int n = static_cast<int>(cmd.args.size());
        if (n < arity->min || (arity->max >= 0 && n > arity->max))
            throw ScriptError(fmt::format("script line {}: '{}' takes {} argument(s), got {}", lineNo, cmd.name,
                                          arity->max == arity->min ? std::to_string(arity->min)
                                                                   : fmt::format("at least {}", arity->min),
                                          n));
        for (auto numeric : kNumeric) {
            if (cmd.name != numeric) continue;
            for (auto& a : cmd.args)
                if (!IsNumber(a))
                    throw ScriptError(fmt::format("script line {}: '{}' needs numbers, got '{}'", lineNo, cmd.name, a));
        }
        if (cmd.name == "until") {
            // Starts at 1, so the first argument is accepted as it stands. In "until a b=c within
            // 5" the word "within" has index 2, and 2 + 2 equals the four arguments, so it ends
            // the line properly.
            for (std::size_t i = 1; i < cmd.args.size(); ++i) {
                const auto& a = cmd.args[i];
                if (a == "within") {
                    if (i + 2 != cmd.args.size() || !IsNumber(cmd.args[i + 1]))
                        throw ScriptError(
                            fmt::format("script line {}: 'within' must end the line with a number", lineNo));
                    break;
                }
                // The search for '=' comes first, so front() is never called on an empty argument.
                if (a.find('=') == std::string::npos || a.front() == '=')
                    throw ScriptError(fmt::format("script line {}: expected FIELD=VALUE, got '{}'", lineNo, a));
            }
        }
        if (cmd.name == "expect") {
            static constexpr std::string_view ops[] = {"==", "!=", "<", "<=", ">", ">="};
            bool ok = false;
            for (auto op : ops) ok = ok || cmd.args[1] == op;
            if (!ok) throw ScriptError(fmt::format("script line {}: unknown operator '{}'", lineNo, cmd.args[1]));
        }
        CheckRanges(cmd);
        script.m_commands.push_back(std::move(cmd));
    }
    return script;
}
} // namespace atelier
