#pragma once
// Where the directional light's shadow map lies: a square orthographic box facing along the light
// that holds the camera's view from its near plane to the shadow distance. The box's centre is
// snapped to whole shadow-map texels so shadows do not shimmer while the camera moves.
#include "engine/core/Math.hpp"

namespace atelier {
class Camera;

struct ShadowFrustum {
    Mat4 lightViewProjection{1};
    float texelWorldSize = 0; // world size of one shadow-map texel
    Vec3 centre{0};
    float radius = 0;

    // Casters up to this far behind the box (towards the light) still cast into it.
    static constexpr float CasterReach = 50.0f;

    static ShadowFrustum Fit(const Camera& camera, float aspect, const Vec3& lightDirection,
                             float shadowDistance, int mapSize);
};
} // namespace atelier
