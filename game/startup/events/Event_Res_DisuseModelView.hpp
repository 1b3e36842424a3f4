#pragma once
// The character in this slot of the model facade is no longer used.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_Res_DisuseModelView {
    int m_ViewIndex = 0;
};

inline void to_json(nlohmann::json& j, const Event_Res_DisuseModelView& e) {
    j = nlohmann::json::object();
    j["m_ViewIndex"] = e.m_ViewIndex;
}
} // namespace atelier
