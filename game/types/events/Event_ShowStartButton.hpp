#pragma once
// The customer stands on the stage: the start panel may show its start button.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_ShowStartButton {};

void to_json(nlohmann::json& j, const Event_ShowStartButton&);
} // namespace atelier
