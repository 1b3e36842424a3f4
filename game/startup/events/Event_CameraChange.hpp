#pragma once
// Make that camera set-up live, blending over _Time seconds; Null changes nothing.
#include "game/presentation/CameraType.hpp"
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_CameraChange {
    CameraType _CameraType = CameraType::Null;
    float _Time = 0; // seconds
};

inline void to_json(nlohmann::json& j, const Event_CameraChange& e) {
    j = nlohmann::json::object();
    j["_CameraType"] = e._CameraType;
    j["_Time"] = FloatJson(e._Time);
}
} // namespace atelier
