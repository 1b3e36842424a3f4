#pragma once
// Work out the current level's configuration and step list again.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_AnalyseLevel {};

void to_json(nlohmann::json& j, const Event_AnalyseLevel&);
} // namespace atelier
