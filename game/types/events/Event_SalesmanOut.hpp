#pragma once
// The models-take panel closed: the salesman walks out.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_SalesmanOut {};

void to_json(nlohmann::json& j, const Event_SalesmanOut&);
} // namespace atelier
