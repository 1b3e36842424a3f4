#pragma once
// The account settings of the mission-analytics service.
#include <string>

namespace atelier {
struct SDK_MissionAnalyticsSettings {
    // The application identifier, 32 hexadecimal characters.
    std::string AppId = "8c2e51f0a7d94b36e1f05a9c4d7b2e68";
    // The fixed channel the game is published through.
    std::string ChannelName = "Atelier_Desktop";
};
} // namespace atelier
