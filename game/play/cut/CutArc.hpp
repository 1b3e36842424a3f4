#pragma once
// The geometry of the cut's arc moves. The camera and the loose scissors never fly straight to a
// segment: they are hung on a pivot on her vertical axis and travel round it, so the view orbits
// her instead of cutting through her. Positions are in the pivot's space (its rotation reset).
#include "engine/core/Math.hpp"

namespace atelier {
class CutArc {
public:
    // The point in the object's current horizontal direction from the pivot, at the horizontal
    // distance of the end point, at the end point's height. Turning the pivot by the arc's yaw
    // then brings it onto the end point.
    static Vec3 TargetPoint(const Vec3& objectLocal, const Vec3& endPos);
    // Unsigned angle in degrees between the horizontal parts (x, z) of two vectors; 0 when either
    // has no horizontal part.
    static float HorizontalAngle(const Vec3& a, const Vec3& b);
    // Arc in: the pivot turns by minus the angle when the end lies at x > 0, else by the angle.
    static float EnterYaw(const Vec3& objectWorld, const Vec3& endPos);

    struct CameraTurn {
        float yaw = 0;
        bool rotateDir = false; // true when the angle was negated
    };
    // Arc out, camera: the angle is negated when the target point lies at local x < 0.
    static CameraTurn OutCameraYaw(const Vec3& targetLocal, float angle);
    // Arc out, scissors: the turn is matched to the camera's (rotateDir), possibly the long way
    // round; angles beyond 360 degrees are kept.
    static float OutScissorsYaw(const Vec3& targetLocal, float angle, bool rotateDir);
};
} // namespace atelier
