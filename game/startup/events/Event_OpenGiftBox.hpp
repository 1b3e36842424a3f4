#pragma once
// A gift box was opened: the lottery panel shows its close button and refreshes.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_OpenGiftBox {};

inline void to_json(nlohmann::json& j, const Event_OpenGiftBox&) { j = nlohmann::json::object(); }
} // namespace atelier
