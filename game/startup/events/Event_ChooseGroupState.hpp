#pragma once
// Show or hide the playing panel's group of choice buttons.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_ChooseGroupState {
    bool _showGroup = false;
};

inline void to_json(nlohmann::json& j, const Event_ChooseGroupState& e) {
    j = nlohmann::json::object();
    j["_showGroup"] = e._showGroup;
}
} // namespace atelier
