#pragma once
// Build indexes of the two scenes: the start-up scene, never unloaded, and the main scene on top.
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct Module_SceneIndex {
    int InitScene = 0;
    int MainScene = 1;
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const Module_SceneIndex&) {
    using S = Module_SceneIndex;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, InitScene),
        SETTINGS_FIELD(S, MainScene),
    });
}
} // namespace atelier
