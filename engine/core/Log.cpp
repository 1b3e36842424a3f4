/*
 * Keeps each line in memory unless told not to, then hands it to the sinks in the order they were
 * added; sink ids count up and are not reused.
 */
#include "engine/core/Log.hpp"

#include <algorithm>

namespace atelier {
int Logger::AddSink(Sink sink) {
    m_sinks.emplace_back(m_nextId, std::move(sink));
    return m_nextId++;
}

void Logger::RemoveSink(int id) {
    std::erase_if(m_sinks, [id](const auto& s) { return s.first == id; });
}

void Logger::Write(LogLevel level, std::string_view text) {
    if (m_keepLines) m_lines.emplace_back(text);
    auto sinks = m_sinks; // a sink may detach itself while writing
    for (auto& [id, sink] : sinks) sink(level, text);
}
} // namespace atelier
