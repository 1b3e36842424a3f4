#pragma once
// What the last rendered frame cost the GPU side: for the benchmark and the debug overlay.
#include <cstdint>

namespace atelier {
struct FrameStats {
    int drawCalls = 0;       // every draw submitted, shadow and UI passes included
    int shadowDrawCalls = 0; // of those, the shadow-map pass
    int uiDrawCalls = 0;     // of those, the UI batches
    std::int64_t triangles = 0;
    int cameras = 0;          // camera passes (render-target cameras and captures included)
    int visibleRenderers = 0; // renderers that survived culling, summed over the cameras
    int uiQuads = 0;
    int textureUploads = 0; // whole or partial texture uploads
    std::int64_t uploadedBytes = 0;
};
} // namespace atelier
