#pragma once
// Open the one-of-three lottery panel.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_1Of3 {};

void to_json(nlohmann::json& j, const Event_1Of3&);
} // namespace atelier
