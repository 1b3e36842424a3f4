#pragma once
// Screen conversions for any camera, given as plain matrices (cameras belong to the renderer):
// a world point to the screen and a screen point to a world ray. Screen points are pixels with the
// origin top-left and y down; the view-projection follows the GL clip-space convention (normalised
// device coordinates -1..1, y up).
#include "engine/core/Math.hpp"

namespace atelier {
struct Viewport {
    float x = 0, y = 0, width = 720, height = 1280; // pixels, top-left origin
};

struct UiRay {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
};

namespace UiProjection {
// x, y: the screen pixel; z: the clip-space w (the distance in front of a perspective camera;
// negative behind it, where x and y are meaningless).
Vec3 WorldToScreenPoint(const Mat4& viewProjection, const Viewport& viewport, const Vec3& world);
// The ray from the near plane through the screen point, for the inverse of a view-projection.
UiRay ScreenPointToRay(const Mat4& inverseViewProjection, const Viewport& viewport, Vec2 screen);
} // namespace UiProjection
} // namespace atelier
