#pragma once
// How far the wax strip is peeled, 0 to 1.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_Animator_GlueBlend {
    float m_Blend = 0;
};

void to_json(nlohmann::json& j, const Event_Animator_GlueBlend& e);
} // namespace atelier
