#pragma once
// Where a point of the stage shows on screen, in the space the UI places things in: the canvas's
// screen pixels (origin top left, y down). The stage camera is projected with the canvas's own size
// and shape, so a bubble or a hand put there through the canvas covers the point whatever the
// window's size (a fixed 720 x 1280 put them off their points on any other screen).
#include "engine/core/Math.hpp"

namespace atelier {
class Camera;
class Canvas;

Vec2 StageScreenPoint(const Camera& stageCamera, const Canvas& canvas, const Vec3& world);
} // namespace atelier
