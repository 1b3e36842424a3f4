#pragma once
// A gift box was opened: the lottery panel shows its close button and refreshes.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_OpenGiftBox {};

void to_json(nlohmann::json& j, const Event_OpenGiftBox&);
} // namespace atelier
