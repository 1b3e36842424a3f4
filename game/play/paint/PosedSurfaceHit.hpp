#pragma once
// The painters' hit provider for garments on a moving customer: the physics finds the piece under
// the screen point (its box collider), then the ray is tested against the piece as it is drawn this
// frame, its skinned mesh posed by her bones, so the paint lands where the finger points even while
// she strikes her pose. The posed copy is made at most once per frame and piece.
#include "engine/paint/SurfaceHit.hpp"

#include <functional>
#include <optional>

#include <memory>

namespace atelier {
class Camera;
class PlayerInputState;
class PhysicsWorld;
class Time;

struct PosedSurfaceHit {
    // Screen points in pixels of the reference screen, y down (as SurfaceHitFn takes them).
    static SurfaceHitFn Make(const Camera& camera, PhysicsWorld& physics, const Time& time,
                             Vec2 screenSize = Vec2(720, 1280));
    // The painters' pointer: the held finger in screen pixels with y down, as the painter casts them;
    // none while the tool is not held.
    static std::function<std::optional<Vec2>()> HeldFinger(const PlayerInputState& input, float screenHeight);
};
} // namespace atelier
