#pragma once
// Settings of the erasing step: the shared tool fields plus the vibration rhythm.
#include "game/settings/ControlObjSettings.hpp"
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_EraseSettings : ControlObjSettings {
    float m_VibrationInterval = 0.2f; // seconds between vibrations while the tool works
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_EraseSettings&) {
    using S = PlayProcessState_EraseSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, m_VibrationInterval),
    });
}
} // namespace atelier
