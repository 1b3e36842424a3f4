#pragma once
// The usual hit provider for painters: the camera turns the screen point into a ray, the physics
// finds the node under it on the given layers, and the node's drawn mesh gives the triangle and uv
// (garment pieces carry simple colliders, so the uv comes from the mesh, not the collider).
#include "engine/paint/SurfaceHit.hpp"

namespace atelier {
class Camera;
class PhysicsWorld;

struct SurfaceHitProvider {
    static constexpr float kMaxDistance = 100.0f;
    // Screen points in pixels of a screen of this size (the 720 × 1280 reference by default).
    static SurfaceHitFn Make(const Camera& camera, PhysicsWorld& physics, Vec2 screenSize = Vec2(720, 1280));
};
} // namespace atelier
