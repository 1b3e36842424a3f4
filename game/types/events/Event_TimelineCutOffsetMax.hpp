#pragma once
// The timeline reached the high end of the cutting offset: any direction cuts.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_TimelineCutOffsetMax {};

void to_json(nlohmann::json& j, const Event_TimelineCutOffsetMax&);
} // namespace atelier
