#pragma once
// Settings of the nail-dyeing step.
#include "engine/core/Math.hpp"
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_DyeNailsSettings {
    float Pos_Y = 0; // the drag plane holds the points with y = -Pos_Y
    float ControlObjFollowLerp = 0;
    float Brush_Pos_Z_Start = 0; // brush anchor's local z at polish progress 0
    float Brush_Pos_Z_End = 0;   // and at progress 1
    // Identity rather than the all-zero quaternion: a zero quaternion is no rotation at all and
    // would make the brush's press and lift tweens degenerate.
    Quat Brush_Rot_Start{1.0f, 0.0f, 0.0f, 0.0f}; // brush anchor's local rotation when lifted
    Quat Brush_Rot_End{1.0f, 0.0f, 0.0f, 0.0f};   // and when pressed
    float BrushRotateTime = 0.3f;                 // seconds to press or lift the brush
    float BrushMoveSpeed = 1;                     // polish progress per second of holding
    float m_VibrationInterval = 0.7f;
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_DyeNailsSettings&) {
    using S = PlayProcessState_DyeNailsSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, Pos_Y),
        SETTINGS_FIELD(S, ControlObjFollowLerp),
        SETTINGS_FIELD(S, Brush_Pos_Z_Start),
        SETTINGS_FIELD(S, Brush_Pos_Z_End),
        SETTINGS_FIELD(S, Brush_Rot_Start),
        SETTINGS_FIELD(S, Brush_Rot_End),
        SETTINGS_FIELD(S, BrushRotateTime),
        SETTINGS_FIELD(S, BrushMoveSpeed),
        SETTINGS_FIELD(S, m_VibrationInterval),
    });
}
} // namespace atelier
