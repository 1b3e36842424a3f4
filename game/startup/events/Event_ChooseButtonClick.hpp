#pragma once
// The player chose the choice button with this index (a colour, a pattern, a polish, an accessory).
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_ChooseButtonClick {
    int _index = 0;
};

inline void to_json(nlohmann::json& j, const Event_ChooseButtonClick& e) {
    j = nlohmann::json::object();
    j["_index"] = e._index;
}
} // namespace atelier
