#pragma once
// Open the settings panel.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_UI_OpenSettingsPanel {};

inline void to_json(nlohmann::json& j, const Event_UI_OpenSettingsPanel&) { j = nlohmann::json::object(); }
} // namespace atelier
