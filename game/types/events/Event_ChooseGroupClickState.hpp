#pragma once
// Fade the choice buttons in (true) or out (false) while a tool is held.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_ChooseGroupClickState {
    bool _showGroup = false;
};

void to_json(nlohmann::json& j, const Event_ChooseGroupClickState& e);
} // namespace atelier
