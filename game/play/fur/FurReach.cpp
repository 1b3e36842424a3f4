/*
 * Finds the holding depth of a tool by measuring each live strand along the eye's view direction
 * and keeping two minima, one for the whole patch and one for the strands near the finger.
 */
#include "game/play/fur/FurReach.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace atelier {
float FurReach::ToolDepth(float cameraDistance, float gap, const Node& eye, const Camera& camera, const Node* fur,
                          const Vec2* touch) {
    if (!fur) return cameraDistance;
    std::vector<SkinnedMeshRenderer*> strands;
    fur->GetComponentsInChildren(strands, false);
    const Vec2 screen = ScreenLayout::ReferenceSize();
    float nearest = std::numeric_limits<float>::max(), underFinger = std::numeric_limits<float>::max();
    for (SkinnedMeshRenderer* s : strands) {
        const Node& n = s->GetNode();
        // The hair node hangs under its strand, so a strand being removed is recognised by its
        // parent too.
        if (n.IsDestroyPending() || (n.Parent() && n.Parent()->IsDestroyPending())) continue;
        // Depth along the view axis, not straight distance: a strand 0.9 deep with a gap of 0.1
        // gives 0.8.
        const float depth = glm::dot(n.Position() - eye.Position(), eye.Forward()) - gap;
        nearest = std::min(nearest, depth);
        if (!touch) continue;
        const Vec3 p = camera.WorldToScreenPoint(n.Position(), screen);
        if (glm::distance(Vec2(p.x, screen.y - p.y), *touch) <= FingerRadius) underFinger = std::min(underFinger, depth);
    }
    const float reach = underFinger != std::numeric_limits<float>::max() ? underFinger : nearest;
    // The float maximum still standing here means no strand was counted.
    return reach == std::numeric_limits<float>::max() ? cameraDistance : std::min(cameraDistance, reach);
}
} // namespace atelier
