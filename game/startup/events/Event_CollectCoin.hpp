#pragma once
// Add the coins to the saved total and fly coins from the start point to the counter. Without a
// start point the coins are still paid.
#include "game/startup/events/EventJson.hpp"

#include <optional>

namespace atelier {
struct Event_CollectCoin {
    int m_GetCoin = 0;
    std::optional<Vec3> m_StartPos;
};

inline void to_json(nlohmann::json& j, const Event_CollectCoin& e) {
    j = nlohmann::json::object();
    j["m_GetCoin"] = e.m_GetCoin;
    j["m_StartPos"] = VectorJson(e.m_StartPos);
}
} // namespace atelier
