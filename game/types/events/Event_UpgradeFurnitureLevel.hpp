#pragma once
// The furniture at this location goes up one level.
#include "game/types/FurnitureLocation.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_UpgradeFurnitureLevel {
    FurnitureLocation m_Location = FurnitureLocation::Left;
};

void to_json(nlohmann::json& j, const Event_UpgradeFurnitureLevel& e);
} // namespace atelier
