#pragma once
// Load a scene behind the loading screen and drive the loading panel's progress bar.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
class Slider;

struct Event_ChangeSceneWithLoading {
    int _SceneIndex = 0;       // build index
    Slider* _Slider = nullptr; // the loading panel's bar, driven by the scene changer
};

void to_json(nlohmann::json& j, const Event_ChangeSceneWithLoading& e);
} // namespace atelier
