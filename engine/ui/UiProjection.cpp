/*
 * Converts between world points and screen pixels through normalised device coordinates, flipping
 * y both ways because the screen counts downwards.
 */
#include "engine/ui/UiProjection.hpp"

namespace atelier::UiProjection {
Vec3 WorldToScreenPoint(const Mat4& viewProjection, const Viewport& vp, const Vec3& world) {
    const Vec4 clip = viewProjection * Vec4(world, 1);
    const float w = clip.w;
    // A w near zero gives 0 here, which puts the point at the viewport's centre instead of
    // dividing by zero.
    const float iw = std::abs(w) > 1e-12f ? 1.0f / w : 0.0f;
    const Vec2 ndc(clip.x * iw, clip.y * iw);
    return {vp.x + (ndc.x * 0.5f + 0.5f) * vp.width, vp.y + (0.5f - ndc.y * 0.5f) * vp.height, w};
}

UiRay ScreenPointToRay(const Mat4& inverseViewProjection, const Viewport& vp, Vec2 screen) {
    // In a 720 x 1280 viewport at the origin, pixel (180, 320) gives nx = -0.5 and ny = 0.5.
    const float nx = (screen.x - vp.x) / vp.width * 2 - 1;
    const float ny = 1 - (screen.y - vp.y) / vp.height * 2;
    Vec4 a = inverseViewProjection * Vec4(nx, ny, -1, 1);
    Vec4 b = inverseViewProjection * Vec4(nx, ny, 1, 1);
    a /= a.w;
    b /= b.w;
    return {Vec3(a), glm::normalize(Vec3(b - a))};
}
} // namespace atelier::UiProjection
