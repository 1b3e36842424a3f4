#pragma once
// How deep in front of the close-up's camera a held fur tool (foam can, razor, glue gun) is held so
// that it reaches the hair under the finger: CameraDistance, or nearer so it stays `gap` in front of
// the strands the finger points at. A patch that runs away from the camera (her arm, held out to
// the side and turned) has strands much deeper than its nearest: held at the nearest one's depth
// the spray and the razor never reached the far end. Away from the patch the whole patch's nearest
// strand decides, so the tool never passes into her.
#include "engine/core/Math.hpp"

namespace atelier {
class Camera;
class Node;

struct FurReach {
    static constexpr float FingerRadius = 140.0f; // reference pixels round the finger

    // `touch` in touch coordinates (y from the bottom); null: the whole patch.
    static float ToolDepth(float cameraDistance, float gap, const Node& eye, const Camera& camera, const Node* fur,
                           const Vec2* touch);
};
} // namespace atelier
