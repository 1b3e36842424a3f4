#pragma once
// Heights of the stage: the model's parent node between levels and while a level is played, and the
// runway floor of the catwalk. Far apart on purpose, so the three set-ups never see each other.
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct GameMainSettings {
    float IdleBasePos_Y = 100;
    float GameBasePos_Y = 0;
    float CatwalkBasePos_Y = -100;
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const GameMainSettings&) {
    using S = GameMainSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, IdleBasePos_Y),
        SETTINGS_FIELD(S, GameBasePos_Y),
        SETTINGS_FIELD(S, CatwalkBasePos_Y),
    });
}
} // namespace atelier
