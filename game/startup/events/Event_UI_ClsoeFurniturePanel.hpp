#pragma once
// The furniture panel has closed: camera and UI go back. (The name's spelling is the one the
// game has always used; scripts and the trace depend on it.)
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_UI_ClsoeFurniturePanel {};

inline void to_json(nlohmann::json& j, const Event_UI_ClsoeFurniturePanel&) { j = nlohmann::json::object(); }
} // namespace atelier
