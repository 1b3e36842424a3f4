#pragma once
// Show or hide a hint image of the playing panel: 1 the cutting hint, 2 the free-cutting hint;
// other types are ignored.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_PromptState {
    bool _show = false;
    int m_Type = 1; // a new record asks for the cutting hint
};

inline void to_json(nlohmann::json& j, const Event_PromptState& e) {
    j = nlohmann::json::object();
    j["_show"] = e._show;
    j["m_Type"] = e.m_Type;
}
} // namespace atelier
