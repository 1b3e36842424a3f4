/*
 * Writes JSON records, one a line, to a file or stdout, and drops them while no output is open.
 * Event, Log and Error only shape their fields; Write adds time, frame and kind and flushes.
 */
#include "engine/automation/Trace.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
Trace::~Trace() {
    // stdout is not ours to close.
    if (m_file && m_owned) std::fclose(m_file);
}

void Trace::Open(const std::string& path) {
    if (path.empty()) return;
    if (path == "-") {
        m_file = stdout;
        m_owned = false;
        return;
    }
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) throw std::runtime_error(fmt::format("trace: cannot open '{}': {}", path, std::strerror(errno)));
    m_owned = true;
}

void Trace::Write(std::string_view kind, nlohmann::json fields) {
    if (!m_file) return;
    nlohmann::json line = nlohmann::json::object();
    // Game seconds rounded to the millisecond keep the trace readable and stable between runs.
    line["t"] = std::round(m_time.TimeSinceStart() * 1000.0) / 1000.0;
    line["f"] = m_time.FrameCount();
    line["kind"] = kind;
    // Copied after t, f and kind, so a field with one of those names replaces it. Anything but an
    // object is left out.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    // Invalid UTF-8 is replaced, where the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
    ++m_lines;
}

void Trace::Event(std::string_view type, const nlohmann::json& fields) {
    Write("event", {{"type", type}, {"fields", fields.is_null() ? nlohmann::json::object() : fields}});
}
void Trace::Log(std::string_view text) { Write("log", {{"text", text}}); }
void Trace::Error(std::string_view text) { Write("error", {{"text", text}}); }
} // namespace atelier
