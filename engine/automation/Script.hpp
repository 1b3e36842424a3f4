#pragma once
// An automation script: plain text, one command a line, '#' starts a comment. Parsing checks every
// line up front, so a typo fails the run before any frame is played.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptCommand {
    int line = 0;              // 1-based line in the script
    std::string name;          // "wait", "until", ...
    std::vector<std::string> args;
    std::string text;          // the line as written, for error messages
};

class Script {
public:
    // Throws ScriptError "script line N: ..." for an unknown command or malformed arguments.
    static Script Parse(std::string_view text);
    const std::vector<ScriptCommand>& Commands() const { return m_commands; }
    // Commands this build understands, with their argument counts (min, max; -1 = any).
    static bool IsKnown(std::string_view name);
    // Splits a line on whitespace; a double-quoted stretch keeps its spaces (name="two words").
    // Throws ScriptError naming `where` for an unterminated quote.
    static std::vector<std::string> Tokenize(std::string_view line, std::string_view where);
    // The line without its comment ('#' outside quotes).
    static std::string StripComment(std::string_view line);

private:
    std::vector<ScriptCommand> m_commands;
};
} // namespace atelier
