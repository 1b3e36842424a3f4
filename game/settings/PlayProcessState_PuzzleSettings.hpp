#pragma once
// Settings of the puzzle step.
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_PuzzleSettings {
    float ControlObjFollowLerp = 0; // per-frame interpolation of a held piece
    float Pos_Y = 0;                // the drag plane holds the points with y = -Pos_Y
    float SuccessDistance = 0.05f;  // a piece strictly closer than this to its outline snaps in
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_PuzzleSettings&) {
    using S = PlayProcessState_PuzzleSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, ControlObjFollowLerp),
        SETTINGS_FIELD(S, Pos_Y),
        SETTINGS_FIELD(S, SuccessDistance),
    });
}
} // namespace atelier
