#pragma once
// The current step is finished: on to the next step, or to Success after the last.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_GameProcessNext {};

void to_json(nlohmann::json& j, const Event_GameProcessNext&);
} // namespace atelier
