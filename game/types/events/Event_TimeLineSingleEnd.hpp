#pragma once
// One cut segment of the timeline has ended.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_TimeLineSingleEnd {};

void to_json(nlohmann::json& j, const Event_TimeLineSingleEnd&);
} // namespace atelier
