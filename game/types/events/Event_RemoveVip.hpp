#pragma once
// The player declined the VIP customer; she leaves the stage.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_RemoveVip {};

void to_json(nlohmann::json& j, const Event_RemoveVip&);
} // namespace atelier
