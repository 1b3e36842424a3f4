#pragma once
// Work out the current level's configuration and step list again.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_AnalyseLevel {};

inline void to_json(nlohmann::json& j, const Event_AnalyseLevel&) { j = nlohmann::json::object(); }
} // namespace atelier
