#pragma once
// How far the wax strip is peeled, 0 to 1.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_Animator_GlueBlend {
    float m_Blend = 0;
};

inline void to_json(nlohmann::json& j, const Event_Animator_GlueBlend& e) {
    j = nlohmann::json::object();
    j["m_Blend"] = FloatJson(e.m_Blend);
}
} // namespace atelier
