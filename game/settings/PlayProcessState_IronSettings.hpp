#pragma once
// Settings of the ironing step: the shared tool fields plus the vibration rhythm.
#include "game/settings/ControlObjSettings.hpp"
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_IronSettings : ControlObjSettings {
    float m_VibrationInterval = 0.2f; // seconds between vibrations while the tool works
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_IronSettings&) {
    using S = PlayProcessState_IronSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, m_VibrationInterval),
    });
}
} // namespace atelier
