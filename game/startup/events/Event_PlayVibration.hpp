#pragma once
// A vibration of this kind is requested.
#include "game/presentation/HapticTypes.hpp"
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_PlayVibration {
    HapticTypes m_HapticTypes = HapticTypes::Selection;
};

inline void to_json(nlohmann::json& j, const Event_PlayVibration& e) {
    j = nlohmann::json::object();
    j["m_HapticTypes"] = e.m_HapticTypes;
}
} // namespace atelier
