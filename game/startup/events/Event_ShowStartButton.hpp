#pragma once
// The customer stands on the stage: the start panel may show its start button.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_ShowStartButton {};

inline void to_json(nlohmann::json& j, const Event_ShowStartButton&) { j = nlohmann::json::object(); }
} // namespace atelier
