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
    // Shadow edge filter: taps a side, a texel apart (3: 3 × 3, the reference; 1: one filtered tap).
    int shadowFilterTaps = 3;
    // In a window, the frame is drawn at this fraction of the window's pixels and scaled up when
    // shown (off-screen frames keep the reference size).
    float windowResolution = 1.0f;
    // Light that reaches the dark side of every object.
    Color ambientColor{0.18f, 0.18f, 0.22f, 1.0f};
};
} // namespace atelier
