#pragma once
// Starts the mission-analytics SDK with the application identifier and the channel, then sets its
// account to the device identifier the SDK reports.
#include "engine/di/IInitializable.hpp"
#include "game/services/IMissionAnalyticsSdk.hpp"
#include "game/services/SDK_MissionAnalyticsSettings.hpp"

namespace atelier {
class SDK_MissionAnalytics final : public IInitializable {
public:
    // Throws naming the value when the identifier is not 32 hexadecimal characters or the channel is empty.
    SDK_MissionAnalytics(IMissionAnalyticsSdk& sdk, SDK_MissionAnalyticsSettings& settings);
    void Initialize() override;

private:
    IMissionAnalyticsSdk& m_sdk;
    SDK_MissionAnalyticsSettings& m_settings;
};
} // namespace atelier
