#pragma once
// Scene-wide render values: the ambient light and the quality settings the game turns (the shadow
// distance suits the kind of level). Owned by the back end; game code reaches it through
// RenderBackend::Settings().
#include "engine/core/Math.hpp"

namespace atelier {
struct RenderSettings {
    // Shadows are drawn up to this distance from the camera (world units); 0 switches them off.
    float shadowDistance = 10.0f;
    // Side of the square shadow map in texels.
    int shadowMapSize = 2048;
    // Light that reaches the dark side of every object.
    Color ambientColor{0.18f, 0.18f, 0.22f, 1.0f};
};
} // namespace atelier
