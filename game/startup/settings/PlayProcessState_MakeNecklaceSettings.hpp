#pragma once
// Settings of the necklace step.
#include "engine/core/Math.hpp"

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
} // namespace atelier
