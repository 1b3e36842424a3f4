#pragma once
// Fade the choice buttons in (true) or out (false) while a tool is held.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_ChooseGroupClickState {
    bool _showGroup = false;
};

inline void to_json(nlohmann::json& j, const Event_ChooseGroupClickState& e) {
    j = nlohmann::json::object();
    j["_showGroup"] = e._showGroup;
}
} // namespace atelier
