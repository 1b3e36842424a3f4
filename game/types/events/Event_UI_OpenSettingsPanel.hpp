#pragma once
// Open the settings panel.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_UI_OpenSettingsPanel {};

void to_json(nlohmann::json& j, const Event_UI_OpenSettingsPanel&);
} // namespace atelier
