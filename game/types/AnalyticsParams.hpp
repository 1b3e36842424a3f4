#pragma once
// The custom analytics events the game sends and how their parameters are written.
#include "game/types/AdsEventInfo.hpp"
#include "game/types/RewardAdName.hpp"
#include "game/types/events/Event_SDK_MissionCustom.hpp"

#include <string>

namespace atelier {
struct AnalyticsParams {
    // The level in decimal, padded on the left with "0" to four characters ("0007"); longer
    // numbers are sent as they are ("12345").
    static std::string PaddedLevel(int level);
    // "LevelStart" / "LevelEnd" with the saved level.
    static Event_SDK_MissionCustom LevelStart(int level);
    static Event_SDK_MissionCustom LevelEnd(int level);
    // "RewardAdStart" / "RewardAdSuccess": Place, Level, Item (the place when the item is empty).
    static Event_SDK_MissionCustom RewardAd(std::string name, RewardAdName place, const AdsEventInfo& info);
};
} // namespace atelier
