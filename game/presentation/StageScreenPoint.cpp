/*
 * Projects a world point through the given camera at the canvas's screen size, dropping the depth.
 */
#include "game/presentation/StageScreenPoint.hpp"

#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace atelier {
Vec2 StageScreenPoint(const Camera& stageCamera, const Canvas& canvas, const Vec3& world) {
    const Vec3 p = stageCamera.WorldToScreenPoint(world, canvas.ScreenSize());
    return {p.x, p.y};
}
} // namespace atelier
