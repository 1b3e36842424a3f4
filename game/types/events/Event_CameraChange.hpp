#pragma once
// Make that camera set-up live, blending over _Time seconds; Null changes nothing.
#include "game/types/CameraType.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_CameraChange {
    CameraType _CameraType = CameraType::Null;
    float _Time = 0; // seconds
};

void to_json(nlohmann::json& j, const Event_CameraChange& e);
} // namespace atelier
