#pragma once
// Play the unlock effect at this point.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_Effect_Unlock {
    Vec3 m_Pos{0.0f};
};

inline void to_json(nlohmann::json& j, const Event_Effect_Unlock& e) {
    j = nlohmann::json::object();
    j["m_Pos"] = VectorJson(e.m_Pos);
}
} // namespace atelier
