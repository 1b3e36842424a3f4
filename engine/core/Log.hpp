#pragma once
// Plain log lines. One Logger per run; sinks (stderr, the trace) are attached by the application.
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
enum class LogLevel { Info, Warning, Error };

class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    template <class... A> void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }

    int AddSink(Sink sink);
    void RemoveSink(int id);
    // Lines are still kept in memory when no sink listens, so tests can read them back.
    const std::vector<std::string>& Lines() const { return m_lines; }
    void SetKeepLines(bool keep) { m_keepLines = keep; }

private:
    void Write(LogLevel level, std::string_view text);
    std::vector<std::pair<int, Sink>> m_sinks;
    std::vector<std::string> m_lines;
    int m_nextId = 1;
    bool m_keepLines = true;
};
} // namespace atelier
