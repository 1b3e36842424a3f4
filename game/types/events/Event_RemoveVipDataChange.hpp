#pragma once
// Skip the declined VIP level in the saved progress.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_RemoveVipDataChange {};

void to_json(nlohmann::json& j, const Event_RemoveVipDataChange&);
} // namespace atelier
