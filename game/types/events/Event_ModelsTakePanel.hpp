#pragma once
// The salesman has arrived: open the models-take panel.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_ModelsTakePanel {};

void to_json(nlohmann::json& j, const Event_ModelsTakePanel&);
} // namespace atelier
