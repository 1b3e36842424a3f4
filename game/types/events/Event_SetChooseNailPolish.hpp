#pragma once
// Open or close the nail-polish chooser.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_SetChooseNailPolish {
    bool m_Active = false;
};

void to_json(nlohmann::json& j, const Event_SetChooseNailPolish& e);
} // namespace atelier
