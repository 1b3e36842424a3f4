#pragma once
// Open the store, showing the given object (a new empty one shows nothing in particular).
#include "game/meta/SingleUnlockObj.hpp"
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_UI_OpenStorePanel {
    SingleUnlockObj m_single;
};

inline void to_json(nlohmann::json& j, const Event_UI_OpenStorePanel& e) {
    j = nlohmann::json::object();
    j["m_single"] = e.m_single;
}
} // namespace atelier
