#pragma once
// Add the coins to the saved total and fly coins from the start point to the counter. Without a
// start point the coins are still paid.
#include "engine/core/Math.hpp"
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include <optional>

namespace atelier {
struct Event_CollectCoin {
    int m_GetCoin = 0;
    std::optional<Vec3> m_StartPos;
};

void to_json(nlohmann::json& j, const Event_CollectCoin& e);
} // namespace atelier
