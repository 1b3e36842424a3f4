#pragma once
// The player chose the choice button with this index (a colour, a pattern, a polish, an accessory).
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_ChooseButtonClick {
    int _index = 0;
};

void to_json(nlohmann::json& j, const Event_ChooseButtonClick& e);
} // namespace atelier
