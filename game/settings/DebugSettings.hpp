#pragma once
// Switches the developer tools on.
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct DebugSettings {
    bool DebugMode = false;
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const DebugSettings&) {
    using S = DebugSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, DebugMode),
    });
}
} // namespace atelier
