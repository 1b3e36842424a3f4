#pragma once
// Settings of the pendant state (no step code selects it today).
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_PendantSettings {
    float CameraDistance = 5;
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_PendantSettings&) {
    using S = PlayProcessState_PendantSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, CameraDistance),
    });
}
} // namespace atelier
