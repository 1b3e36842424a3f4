#pragma once
// Close the tutorial panel.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_CloseTutorialsPanel {};

inline void to_json(nlohmann::json& j, const Event_CloseTutorialsPanel&) { j = nlohmann::json::object(); }
} // namespace atelier
