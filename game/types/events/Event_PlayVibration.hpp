#pragma once
// A vibration of this kind is requested.
#include "game/types/HapticTypes.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_PlayVibration {
    HapticTypes m_HapticTypes = HapticTypes::Selection;
};

void to_json(nlohmann::json& j, const Event_PlayVibration& e);
} // namespace atelier
