#pragma once
// Settings of the necklace step.
#include "engine/core/Math.hpp"
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct PlayProcessState_MakeNecklaceSettings {
    float CameraDistance = 1;          // not read by the step
    float Pos_Z = -0.63f;              // the drag plane is z = Pos_Z
    float ControlObjFollowLerp = 0.5f; // per-frame interpolation of a held gem
    float PearlMoveSpeed = 0.2f;       // seconds per link when a gem slides along the rope
    float JointMassScale = 2;          // fixed joint that holds a gem on its link
    float JointBreakForce = 200;
    float MoveForceParam = 10;             // pull per pixel of finger offset on a gem on the rope
    Vec3 InHandForward{0.0f, 0.0f, -1.0f}; // not read by the step
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const PlayProcessState_MakeNecklaceSettings&) {
    using S = PlayProcessState_MakeNecklaceSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, CameraDistance),
        SETTINGS_FIELD(S, Pos_Z),
        SETTINGS_FIELD(S, ControlObjFollowLerp),
        SETTINGS_FIELD(S, PearlMoveSpeed),
        SETTINGS_FIELD(S, JointMassScale),
        SETTINGS_FIELD(S, JointBreakForce),
        SETTINGS_FIELD(S, MoveForceParam),
        SETTINGS_FIELD(S, InHandForward),
    });
}
} // namespace atelier
