#pragma once
// Close the tutorial panel.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_CloseTutorialsPanel {};

void to_json(nlohmann::json& j, const Event_CloseTutorialsPanel&);
} // namespace atelier
