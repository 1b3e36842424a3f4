#pragma once
// Settings of the shaving (foam can and razor) step: the shared tool fields plus the vibration rhythm.
#include "game/settings/ControlObjSettings.hpp"
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_ShaveSettings : ControlObjSettings {
    float m_VibrationInterval = 0.2f; // seconds between vibrations while the tool works
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_ShaveSettings&) {
    using S = PlayProcessState_ShaveSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, m_VibrationInterval),
    });
}
} // namespace atelier
