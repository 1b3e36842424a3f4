#pragma once
// Settings of the spray-painting step.
#include "engine/core/Math.hpp"
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_PaintSettings {
    Vec3 StartPaintPos{0.15f, 0.54f, -2.05f};         // rest position of the can; start of the hint
    Vec3 StartPaintRotate{0.0f};                      // rest rotation of the can, Euler degrees
    float CameraDistance_PaintShowObj = 5;            // depth of the held can in front of the camera
    Vec3 LogicPaintDistanceOffset{0.0f, 0.05f, 0.2f}; // logic painter's local position while held
    float RotateSpeedParam_ChooseModel = 1;           // customer turn per pixel of drag, times frame time
    float RotateSpeedParam_ChoosePaint = 1;           // customer turn while the can is held off-centre
    Vec3 StartRotate_PaintModel{25.0f, -85.0f, 0.0f}; // tilt of the held can, Euler degrees
    float RotateParam_PaintAll = 1;                   // can yaw per screen half-width of offset, degrees
    float PaintFollowLerp = 0.2f;                     // per-frame interpolation of the can
    float ResetPaintTransformTime = 0.5f;             // seconds for the can to fly back
    float m_VibrationInterval = 0.5f;
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_PaintSettings&) {
    using S = PlayProcessState_PaintSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, StartPaintPos),
        SETTINGS_FIELD(S, StartPaintRotate),
        SETTINGS_FIELD(S, CameraDistance_PaintShowObj),
        SETTINGS_FIELD(S, LogicPaintDistanceOffset),
        SETTINGS_FIELD(S, RotateSpeedParam_ChooseModel),
        SETTINGS_FIELD(S, RotateSpeedParam_ChoosePaint),
        SETTINGS_FIELD(S, StartRotate_PaintModel),
        SETTINGS_FIELD(S, RotateParam_PaintAll),
        SETTINGS_FIELD(S, PaintFollowLerp),
        SETTINGS_FIELD(S, ResetPaintTransformTime),
        SETTINGS_FIELD(S, m_VibrationInterval),
    });
}
} // namespace atelier
