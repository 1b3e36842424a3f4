#pragma once
// The salesman has arrived: open the models-take panel.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_ModelsTakePanel {};

inline void to_json(nlohmann::json& j, const Event_ModelsTakePanel&) { j = nlohmann::json::object(); }
} // namespace atelier
