#pragma once
// The furniture at this location goes up one level.
#include "game/meta/FurnitureLocation.hpp"
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_UpgradeFurnitureLevel {
    FurnitureLocation m_Location = FurnitureLocation::Left;
};

inline void to_json(nlohmann::json& j, const Event_UpgradeFurnitureLevel& e) {
    j = nlohmann::json::object();
    j["m_Location"] = e.m_Location;
}
} // namespace atelier
