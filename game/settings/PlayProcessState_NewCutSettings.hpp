#pragma once
// Settings of the free (steered) cutting step. The shared tool fields place the player's scissors;
// only the rest pose and ResetTime of them are read by its controls.
#include "engine/flow/AnimationCurve.hpp"
#include "game/settings/ControlObjSettings.hpp"
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_NewCutSettings : ControlObjSettings {
    float CutSpeed = 1;
    AnimationCurve OutCurveMove;
    AnimationCurve OutCurveRotate;
    float EnterPathTime = 0;
    float OutPathTime = 0;
    float IgnoreTime = 0;
    float m_VibrationInterval = 0.5f;
    float m_TouchScissorOffsetY = 0.4f;
    float m_ScissorNeedCheckSeconds = 0.1f;
    float m_JoystickMin = 0.02f; // dead zone of the joystick, share of the screen width
    float m_JoystickMax = 0.2f;  // ring the joystick offset cannot leave, share of the screen width
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_NewCutSettings&) {
    using S = PlayProcessState_NewCutSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, CutSpeed),
        SETTINGS_FIELD(S, OutCurveMove),
        SETTINGS_FIELD(S, OutCurveRotate),
        SETTINGS_FIELD(S, EnterPathTime),
        SETTINGS_FIELD(S, OutPathTime),
        SETTINGS_FIELD(S, IgnoreTime),
        SETTINGS_FIELD(S, m_VibrationInterval),
        SETTINGS_FIELD(S, m_TouchScissorOffsetY),
        SETTINGS_FIELD(S, m_ScissorNeedCheckSeconds),
        SETTINGS_FIELD(S, m_JoystickMin),
        SETTINGS_FIELD(S, m_JoystickMax),
    });
}
} // namespace atelier
