#pragma once
// Fixed numbers of the saved progress that the designers tune.
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct Module_DataReadOnly {
    int InitialCoin = 100; // coins of a new player (default of the saved key "Coin")
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const Module_DataReadOnly&) {
    using S = Module_DataReadOnly;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, InitialCoin),
    });
}
} // namespace atelier
