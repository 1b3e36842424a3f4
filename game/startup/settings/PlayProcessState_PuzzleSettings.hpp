#pragma once
// Settings of the puzzle step.
namespace atelier {
struct PlayProcessState_PuzzleSettings {
    float ControlObjFollowLerp = 0; // per-frame interpolation of a held piece
    float Pos_Y = 0;                // the drag plane holds the points with y = -Pos_Y
    float SuccessDistance = 0.05f;  // a piece strictly closer than this to its outline snaps in
};
} // namespace atelier
