#pragma once
// The current step is finished: on to the next step, or to Success after the last.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_GameProcessNext {};

inline void to_json(nlohmann::json& j, const Event_GameProcessNext&) { j = nlohmann::json::object(); }
} // namespace atelier
