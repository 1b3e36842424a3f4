#pragma once
// Open the furniture panel and move the camera to the furniture view.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_UI_OpenFurniturePanel {};

void to_json(nlohmann::json& j, const Event_UI_OpenFurniturePanel&);
} // namespace atelier
