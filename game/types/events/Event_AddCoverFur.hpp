#pragma once
// One more strand of the hair patch was covered (foam or glue).
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_AddCoverFur {};

void to_json(nlohmann::json& j, const Event_AddCoverFur&);
} // namespace atelier
