#pragma once
// Load a scene behind the loading screen and drive the loading panel's progress bar.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
class Slider;

struct Event_ChangeSceneWithLoading {
    int _SceneIndex = 0;       // build index
    Slider* _Slider = nullptr; // the loading panel's bar, driven by the scene changer
};

inline void to_json(nlohmann::json& j, const Event_ChangeSceneWithLoading& e) {
    j = nlohmann::json::object();
    j["_SceneIndex"] = e._SceneIndex;
    j["_Slider"] = e._Slider != nullptr;
}
} // namespace atelier
