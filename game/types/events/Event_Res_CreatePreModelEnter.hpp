#pragma once
// Build the level's objects that must exist before the customer walks in.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_Res_CreatePreModelEnter {};

void to_json(nlohmann::json& j, const Event_Res_CreatePreModelEnter&);
} // namespace atelier
