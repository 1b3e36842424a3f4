#pragma once
// Both analytics back ends of the desktop build: each event becomes one JSON line appended to
// "analytics.jsonl" in the data folder and an `analytics` record of the trace
// ({"backend": "mission" | "publisher", "name", "params"}). Nothing is queued: a line that cannot
// be written is logged once and the game goes on.
#include "engine/automation/Trace.hpp"
#include "engine/core/Log.hpp"
#include "game/services/IMissionAnalyticsSdk.hpp"
#include "game/services/IPublisherAnalytics.hpp"
#include "game/services/SimulatedSdkOptions.hpp"

#include <filesystem>

namespace atelier {
class LocalAnalyticsSink final : public IMissionAnalyticsSdk, public IPublisherAnalytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kDeviceId = "desktop-device";

    LocalAnalyticsSink(SimulatedSdkOptions& options, Trace& trace, Logger& log);

    void Start(const std::string& appId, const std::string& channel) override;
    std::string DeviceId() const override { return std::string(kDeviceId); }
    void SetAccount(const std::string& accountId) override;
    void MissionBegin(const std::string& mission) override;
    void MissionCompleted(const std::string& mission) override;
    void MissionFailed(const std::string& mission, const std::string& reason) override;
    void CustomEvent(const std::string& name, const IMissionAnalyticsSdk::Parameters& parameters) override;

    void LogEvent(const std::string& name, const IPublisherAnalytics::Parameters& parameters) override;

    // Empty when the events go to the trace only.
    const std::filesystem::path& FilePath() const { return m_file; }
    bool Started() const { return m_started; }
    const std::string& Account() const { return m_account; }

private:
    void M_append(std::string_view backend, const std::string& name, const nlohmann::json& params);

    Trace& m_trace;
    Logger& m_log;
    std::filesystem::path m_file;
    bool m_started = false;
    bool m_writeFailed = false;
    std::string m_account;
};
} // namespace atelier
