#pragma once
// The automation trace: JSON lines, one record a line, each with the game time "t", the frame "f"
// and a "kind". Lines are flushed as written so a run that dies still leaves its trace.
#include "engine/core/Time.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace atelier {
class Trace {
public:
    explicit Trace(const Time& time) : m_time(time) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // "-" writes to stdout; an empty path disables the trace. Throws std::runtime_error naming the path.
    void Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }

    // Adds t, f and kind to the given fields and writes the line.
    void Write(std::string_view kind, nlohmann::json fields);
    void Event(std::string_view type, const nlohmann::json& fields);
    void Log(std::string_view text);
    void Error(std::string_view text);
    std::size_t LinesWritten() const { return m_lines; }

private:
    const Time& m_time;
    std::FILE* m_file = nullptr;
    bool m_owned = false;
    std::size_t m_lines = 0;
};
} // namespace atelier
