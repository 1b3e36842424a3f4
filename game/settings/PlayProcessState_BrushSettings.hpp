#pragma once
// Settings of the pattern-brushing step.
#include "engine/core/Math.hpp"
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_BrushSettings {
    float CameraDistance = 5;                 // depth of the held brush in front of the camera
    Vec3 StartBrushPos{0.15f, 0.54f, -2.05f}; // rest position of the brush; start of the hint
    Vec3 StartBrushAllRotate{0.0f};           // rest rotation of the brush, Euler degrees
    Vec3 StartBrushModelRotate{0.0f};         // rest rotation of its model node, Euler degrees
    float ResetBrushTransformTime = 0;        // seconds for the brush to fly back
    float RotateSpeedParam_ChooseModel = 0;   // customer turn per pixel of drag, times frame time
    float BrushFollowLerp = 0.1f;             // per-frame interpolation of the brush
    float RotateSpeedParam_ChooseBrush = 1;   // customer turn while the brush is held off-centre
    float RotateParam_BrushAll_Y = -0.05f;    // brush yaw per pixel of horizontal offset, degrees
    float RotateParam_BrushAll_X = -0.05f;    // brush pitch per pixel of vertical offset, degrees
    float m_VibrationInterval = 0.5f;
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_BrushSettings&) {
    using S = PlayProcessState_BrushSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, CameraDistance),
        SETTINGS_FIELD(S, StartBrushPos),
        SETTINGS_FIELD(S, StartBrushAllRotate),
        SETTINGS_FIELD(S, StartBrushModelRotate),
        SETTINGS_FIELD(S, ResetBrushTransformTime),
        SETTINGS_FIELD(S, RotateSpeedParam_ChooseModel),
        SETTINGS_FIELD(S, BrushFollowLerp),
        SETTINGS_FIELD(S, RotateSpeedParam_ChooseBrush),
        SETTINGS_FIELD(S, RotateParam_BrushAll_Y),
        SETTINGS_FIELD(S, RotateParam_BrushAll_X),
        SETTINGS_FIELD(S, m_VibrationInterval),
    });
}
} // namespace atelier
