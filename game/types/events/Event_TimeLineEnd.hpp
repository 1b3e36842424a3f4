#pragma once
// The cutting timeline has ended.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_TimeLineEnd {};

void to_json(nlohmann::json& j, const Event_TimeLineEnd&);
} // namespace atelier
