#pragma once
// Open the unlock panel for the object this sprite shows.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
class Sprite;

struct Event_UnlockObjScreen {
    const Sprite* m_Sprite = nullptr; // owned by its atlas
};

inline void to_json(nlohmann::json& j, const Event_UnlockObjScreen& e) {
    j = nlohmann::json::object();
    j["m_Sprite"] = e.m_Sprite != nullptr;
}
} // namespace atelier
