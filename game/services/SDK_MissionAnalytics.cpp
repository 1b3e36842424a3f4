/*
 * Validates the analytics settings at construction, so a malformed identifier or an empty channel
 * throws before any SDK call, and opens the session in Initialize.
 */
#include "game/services/SDK_MissionAnalytics.hpp"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
SDK_MissionAnalytics::SDK_MissionAnalytics(IMissionAnalyticsSdk& sdk, SDK_MissionAnalyticsSettings& settings)
    : m_sdk(sdk), m_settings(settings) {
    const auto& id = m_settings.AppId;
    const bool hex = id.size() == 32 &&
                     std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!hex)
        throw std::invalid_argument(fmt::format("analytics: the application id '{}' is not 32 hexadecimal characters", id));
    if (m_settings.ChannelName.empty()) throw std::invalid_argument("analytics: the channel name is empty");
}

void SDK_MissionAnalytics::Initialize() {
    m_sdk.Start(m_settings.AppId, m_settings.ChannelName);
    // Start comes first, then the account is set from the identifier the SDK itself returns, so no
    // separate login is involved.
    m_sdk.SetAccount(m_sdk.DeviceId());
}
} // namespace atelier
