#pragma once
// Open or close the nail-polish chooser.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_SetChooseNailPolish {
    bool m_Active = false;
};

inline void to_json(nlohmann::json& j, const Event_SetChooseNailPolish& e) {
    j = nlohmann::json::object();
    j["m_Active"] = e.m_Active;
}
} // namespace atelier
