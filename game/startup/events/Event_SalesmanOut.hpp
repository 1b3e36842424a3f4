#pragma once
// The models-take panel closed: the salesman walks out.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_SalesmanOut {};

inline void to_json(nlohmann::json& j, const Event_SalesmanOut&) { j = nlohmann::json::object(); }
} // namespace atelier
