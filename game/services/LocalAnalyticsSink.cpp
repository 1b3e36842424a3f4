/*
 * Records the events of both analytics interfaces locally instead of sending them. Each call
 * becomes one record with its backend, name and parameters, and M_append writes it to the trace
 * and then, if a data directory is set, as one line of JSON to a file.
 */
#include "game/services/LocalAnalyticsSink.hpp"

#include "game/services/SimulatedSdkOptions.hpp"

#include <fmt/format.h>
#include <fstream>
#include <system_error>

namespace atelier {
LocalAnalyticsSink::LocalAnalyticsSink(SimulatedSdkOptions& options, Trace& trace, Logger& log)
    : m_trace(trace), m_log(log) {
    // An empty data directory leaves the path empty, which later means trace only.
    if (!options.dataDir.empty()) m_file = options.dataDir / std::string(kFileName);
}

void LocalAnalyticsSink::Start(const std::string& appId, const std::string& channel) {
    m_started = true;
    M_append("mission", "Start", {{"AppId", appId}, {"Channel", channel}});
}

void LocalAnalyticsSink::SetAccount(const std::string& accountId) {
    m_account = accountId;
    M_append("mission", "SetAccount", {{"Account", accountId}});
}

void LocalAnalyticsSink::MissionBegin(const std::string& mission) {
    M_append("mission", "MissionBegin", {{"Mission", mission}});
}

void LocalAnalyticsSink::MissionCompleted(const std::string& mission) {
    M_append("mission", "MissionCompleted", {{"Mission", mission}});
}

void LocalAnalyticsSink::MissionFailed(const std::string& mission, const std::string& reason) {
    M_append("mission", "MissionFailed", {{"Mission", mission}, {"Reason", reason}});
}

void LocalAnalyticsSink::CustomEvent(const std::string& name, const IMissionAnalyticsSdk::Parameters& parameters) {
    M_append("mission", name, nlohmann::json(parameters));
}

void LocalAnalyticsSink::LogEvent(const std::string& name, const IPublisherAnalytics::Parameters& parameters) {
    M_append("publisher", name, nlohmann::json(parameters));
}

void LocalAnalyticsSink::M_append(std::string_view backend, const std::string& name, const nlohmann::json& params) {
    // Null parameters become an empty object, so readers find an object under "params" either way.
    nlohmann::json fields = {{"backend", backend}, {"name", name}, {"params", params.is_null() ? nlohmann::json::object() : params}};
    m_trace.Write("analytics", fields);
    if (m_file.empty()) return;
    // The error code overload does not throw when the directory cannot be made; the failure shows
    // when the file is opened.
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    // Opened in append mode for each event and closed on return, so earlier lines and earlier runs
    // are kept.
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    if (out) out << fields.dump() << '\n';
    if (out) return;
    // Analytics must never stop a game; one line in the log says where they went missing.
    if (!m_writeFailed) m_log.Warning(fmt::format("analytics: cannot append to {}", m_file.string()));
    // Silences later warnings only; each new event still tries the file.
    m_writeFailed = true;
}
} // namespace atelier
