#pragma once
// The part of a step's settings that every hand-held tool shares (iron, foam can and razor, glue gun,
// eraser, steered scissors): where the tool rests, how it follows the finger and how dragging turns
// the customer.
#include "engine/core/Math.hpp"

namespace atelier {
struct ControlObjSettings {
    Vec3 All_StartPos{0.0f};                // rest position of the tool; start of the hint
    Vec3 All_StartRot{0.0f};                // rest rotation of the tool, Euler degrees
    Vec3 Model_StartRot{0.0f};              // rest rotation of the tool's model node, Euler degrees
    float CameraDistance = 0;               // depth in front of the camera at which the held tool is placed
    float ResetTime = 0;                    // seconds for the released tool to fly back
    float ControlObjFollowLerp = 0;         // per-frame interpolation towards the finger
    float RotateSpeedParam_ChooseModel = 0; // customer turn per pixel of drag, times frame time
    float RotateSpeedParam_ChooseControlObj = 0; // customer turn while the tool is held off-centre
    float RotateParam_ControlObj_X = 0;          // tool pitch per pixel of finger offset from the centre
    float RotateParam_ControlObj_Y = 0;          // tool yaw per pixel of finger offset from the centre
};
} // namespace atelier
