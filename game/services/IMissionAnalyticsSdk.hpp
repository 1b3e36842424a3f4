#pragma once
// The seam to the mission-analytics SDK: start, account, missions and custom events. A phone build
// implements it over the vendor's SDK; the desktop build writes to LocalAnalyticsSink.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace atelier {
class IMissionAnalyticsSdk {
public:
    using Parameters = std::map<std::string, nlohmann::json>;

    virtual ~IMissionAnalyticsSdk() = default;

    virtual void Start(const std::string& appId, const std::string& channel) = 0;
    // The identifier the SDK gives this device.
    virtual std::string DeviceId() const = 0;
    virtual void SetAccount(const std::string& accountId) = 0;
    virtual void MissionBegin(const std::string& mission) = 0;
    virtual void MissionCompleted(const std::string& mission) = 0;
    virtual void MissionFailed(const std::string& mission, const std::string& reason) = 0;
    virtual void CustomEvent(const std::string& name, const Parameters& parameters) = 0;
};
} // namespace atelier
