#pragma once
// Open the furniture panel and move the camera to the furniture view.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_UI_OpenFurniturePanel {};

inline void to_json(nlohmann::json& j, const Event_UI_OpenFurniturePanel&) { j = nlohmann::json::object(); }
} // namespace atelier
