#pragma once
// The timeline reached the low end of the cutting offset: steering is strict again.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_TimelineCutOffsetMin {};

void to_json(nlohmann::json& j, const Event_TimelineCutOffsetMin&);
} // namespace atelier
