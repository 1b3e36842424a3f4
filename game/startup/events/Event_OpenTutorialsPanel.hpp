#pragma once
// Open the tutorial panel; its hand moves between these two world positions.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_OpenTutorialsPanel {
    Vec3 m_StartPointWorld{0.0f};
    Vec3 m_EndPointWorld{0.0f};
};

inline void to_json(nlohmann::json& j, const Event_OpenTutorialsPanel& e) {
    j = nlohmann::json::object();
    j["m_StartPointWorld"] = VectorJson(e.m_StartPointWorld);
    j["m_EndPointWorld"] = VectorJson(e.m_EndPointWorld);
}
} // namespace atelier
