#pragma once
// One more strand of the hair patch was covered (foam or glue).
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_AddCoverFur {};

inline void to_json(nlohmann::json& j, const Event_AddCoverFur&) { j = nlohmann::json::object(); }
} // namespace atelier
