#pragma once
// Settings of the timeline cutting step (the state's nested Settings record).
#include "engine/core/Math.hpp"
#include "engine/flow/AnimationCurve.hpp"
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_CutSettings {
    Vec3 StartPos_Scissors{0.0f};  // rest position of the loose scissors under the tools' parent
    Vec3 StartRot_Scissors{0.0f};  // their rest rotation, Euler degrees
    float CutSpeed = 1;            // timeline speed while cutting
    AnimationCurve OutCurveMove;   // ease of the arc moves' position
    AnimationCurve OutCurveRotate; // ease of the arc moves' turn about the pivot
    float EnterPathTime = 0;       // seconds of the arc towards a segment's start
    float OutPathTime = 0;         // seconds of the arc back to the resting view
    float IgnoreTime = 0;          // a lift this close to a segment's end finishes the segment alone
    float m_VibrationInterval = 0.5f;
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_CutSettings&) {
    using S = PlayProcessState_CutSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, StartPos_Scissors),
        SETTINGS_FIELD(S, StartRot_Scissors),
        SETTINGS_FIELD(S, CutSpeed),
        SETTINGS_FIELD(S, OutCurveMove),
        SETTINGS_FIELD(S, OutCurveRotate),
        SETTINGS_FIELD(S, EnterPathTime),
        SETTINGS_FIELD(S, OutPathTime),
        SETTINGS_FIELD(S, IgnoreTime),
        SETTINGS_FIELD(S, m_VibrationInterval),
    });
}
} // namespace atelier
