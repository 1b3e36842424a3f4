/*
 * Builds the function that turns a screen point into a SurfaceHit. The collider found by the
 * physics only selects the node; triangle, uv, point and distance come from a second cast of the
 * same ray against the drawn mesh, so a ray that meets the collider but misses the mesh is no hit.
 */
#include "engine/paint/SurfaceHitProvider.hpp"

#include "engine/paint/MeshRaycast.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"

namespace atelier {
SurfaceHitFn SurfaceHitProvider::Make(const Camera& camera, PhysicsWorld& physics, Vec2 screenSize) {
    // Held by pointer: each call sees the camera and world as they are then, and both must outlive
    // the returned function.
    const Camera* cam = &camera;
    PhysicsWorld* world = &physics;
    return [cam, world, screenSize](Vec2 screenPoint, std::uint32_t layerMask) -> std::optional<SurfaceHit> {
        if (layerMask == 0) return std::nullopt;
        const ScreenRay r = cam->ScreenPointToRay(screenPoint, screenSize);
        auto hit = world->Raycast(Ray{r.origin, r.direction}, kMaxDistance, layerMask);
        if (!hit || !hit->node) return std::nullopt;
        // The renderer may sit on the collider's node or below it.
        Node* node = hit->node;
        const Renderer* renderer = node->GetComponent<Renderer>();
        if (!renderer) renderer = node->GetComponentInChildren<Renderer>();
        if (!renderer || !renderer->DrawnMesh()) return std::nullopt;
        // The hit reports the renderer's node, which may be a child of the collider's, and the
        // mesh is placed by that node's transform.
        Node& drawn = renderer->GetNode();
        auto onMesh = MeshRaycast::Cast(*renderer->DrawnMesh(), drawn.LocalToWorld(), r.origin,
                                        glm::normalize(r.direction), kMaxDistance);
        if (!onMesh) return std::nullopt;
        SurfaceHit out;
        out.node = &drawn;
        out.triangle = onMesh->triangle;
        out.barycentric = onMesh->barycentric;
        out.uv = onMesh->uv;
        out.point = onMesh->point;
        out.distance = onMesh->distance;
        return out;
    };
}
} // namespace atelier
