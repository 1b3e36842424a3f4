#pragma once
// Play the unlock effect at this point.
#include "engine/core/Math.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_Effect_Unlock {
    Vec3 m_Pos{0.0f};
};

void to_json(nlohmann::json& j, const Event_Effect_Unlock& e);
} // namespace atelier
