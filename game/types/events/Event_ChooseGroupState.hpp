#pragma once
// Show or hide the playing panel's group of choice buttons.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_ChooseGroupState {
    bool _showGroup = false;
};

void to_json(nlohmann::json& j, const Event_ChooseGroupState& e);
} // namespace atelier
