#pragma once
// Open the tutorial panel; its hand moves between these two world positions.
#include "engine/core/Math.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_OpenTutorialsPanel {
    Vec3 m_StartPointWorld{0.0f};
    Vec3 m_EndPointWorld{0.0f};
};

void to_json(nlohmann::json& j, const Event_OpenTutorialsPanel& e);
} // namespace atelier
