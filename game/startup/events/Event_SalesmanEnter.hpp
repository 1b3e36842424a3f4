#pragma once
// The salesman of the models-take offer walks in.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_SalesmanEnter {};

inline void to_json(nlohmann::json& j, const Event_SalesmanEnter&) { j = nlohmann::json::object(); }
} // namespace atelier
