#pragma once
// The salesman of the models-take offer walks in.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_SalesmanEnter {};

void to_json(nlohmann::json& j, const Event_SalesmanEnter&);
} // namespace atelier
