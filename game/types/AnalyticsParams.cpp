/*
 * Builds analytics events as a name plus text parameters, with every level written by PaddedLevel.
 */
#include "game/types/AnalyticsParams.hpp"

#include <fmt/format.h>

namespace atelier {
// Zero becomes "0000". A value of -5 stays "-5", where the padded format would give "-005".
std::string AnalyticsParams::PaddedLevel(int level) {
    // A negative level never happens in play; it is still written whole rather than mangled.
    return level < 0 ? std::to_string(level) : fmt::format("{:04d}", level);
}

Event_SDK_MissionCustom AnalyticsParams::LevelStart(int level) {
    return Event_SDK_MissionCustom{"LevelStart", {{"Level", PaddedLevel(level)}}};
}

Event_SDK_MissionCustom AnalyticsParams::LevelEnd(int level) {
    return Event_SDK_MissionCustom{"LevelEnd", {{"Level", PaddedLevel(level)}}};
}

Event_SDK_MissionCustom AnalyticsParams::RewardAd(std::string name, RewardAdName place, const AdsEventInfo& info) {
    // An owned string, because the text is used as Place and again as Item when the request names
    // no item.
    const std::string placeText(ToString(place));
    return Event_SDK_MissionCustom{std::move(name),
                                   {{"Place", placeText},
                                    {"Level", PaddedLevel(info.m_Level)},
                                    {"Item", info.m_Item.empty() ? placeText : info.m_Item}}};
}
} // namespace atelier
