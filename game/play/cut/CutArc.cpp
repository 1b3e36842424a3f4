/*
 * Works out points and yaw angles for moves around a vertical axis, looking mainly at x and z.
 * HorizontalAngle yields only an unsigned size; the yaw functions add the sign from the side on
 * which a point lies.
 */
#include "game/play/cut/CutArc.hpp"

#include <algorithm>
#include <cmath>

namespace atelier {
Vec3 CutArc::TargetPoint(const Vec3& objectLocal, const Vec3& endPos) {
    const float radius = glm::length(Vec2(endPos.x, endPos.z));
    Vec2 dir(objectLocal.x, objectLocal.z);
    const float len = glm::length(dir);
    // An object right on the axis has no direction of its own: it leaves towards the camera side.
    dir = len > 1e-6f ? dir / len : Vec2(0, -1);
    // For an object at (3, 5, 4) and an end at (0, 1, 10), the radius is 10 and the direction
    // (0.6, 0.8), giving (6, 1, 8).
    return Vec3(dir.x * radius, endPos.y, dir.y * radius);
}

float CutArc::HorizontalAngle(const Vec3& a, const Vec3& b) {
    const Vec2 u(a.x, a.z), v(b.x, b.z);
    const float lu = glm::length(u), lv = glm::length(v);
    if (lu < 1e-6f || lv < 1e-6f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float c = std::clamp(glm::dot(u, v) / (lu * lv), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

float CutArc::EnterYaw(const Vec3& objectWorld, const Vec3& endPos) {
    const float angle = HorizontalAngle(objectWorld, endPos);
    return endPos.x > 0 ? -angle : angle;
}

CutArc::CameraTurn CutArc::OutCameraYaw(const Vec3& targetLocal, float angle) {
    if (targetLocal.x < 0) return {-angle, true};
    return {angle, false};
}

float CutArc::OutScissorsYaw(const Vec3& targetLocal, float angle, bool rotateDir) {
    const bool front = targetLocal.z > 0;
    const bool left = targetLocal.x < 0;
    if (front && left) return rotateDir ? -angle : angle + 360.0f;
    // An angle of 30 becomes -330 when rotateDir is set: the same final heading, reached the other
    // way round.
    if (front) return rotateDir ? angle - 360.0f : angle;
    if (left) return -angle;
    return angle;
}
} // namespace atelier
