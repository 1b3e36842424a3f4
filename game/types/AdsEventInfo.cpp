/*
 * Writes the level and the item as a JSON object keyed by member name.
 */
#include "game/types/AdsEventInfo.hpp"

#include <nlohmann/json.hpp>

namespace atelier {
void to_json(nlohmann::json& j, const AdsEventInfo& info) {
    j = nlohmann::json{{"m_Level", info.m_Level}, {"m_Item", info.m_Item}};
}
} // namespace atelier
