/*
 * Turns a screen point into a hit on the garment mesh as it is posed this frame, and offers the
 * held finger as such a point. The function from Make casts the same ray twice: first through the
 * physics world to choose the piece, then against the triangles of that piece's drawn mesh. A
 * skinned mesh goes through PoseCache, which applies the bones on the CPU and keeps the result for
 * later rays in the frame. Camera, physics world, clock and input are held by plain pointer, so
 * they must outlive the returned functions.
 */
#include "game/play/paint/PosedSurfaceHit.hpp"

#include "engine/core/Time.hpp"
#include "engine/paint/MeshRaycast.hpp"
#include "engine/paint/SurfaceHitProvider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/PlayerInputState.hpp"

#include <vector>

namespace atelier {
namespace {
// World-space positions of a skinned mesh this frame; uvs and triangles are the drawn mesh's own.
struct PoseCache {
    const SkinnedMeshRenderer* renderer = nullptr;
    std::weak_ptr<const void> life;
    const Mesh* source = nullptr;
    std::uint64_t sourceVersion = 0;
    std::int64_t frame = -1;
    Mesh posed;
    std::vector<Mat4> skin;

    // Holds one piece at a time: a call for another renderer overwrites the posed mesh, so the
    // returned reference is good only until the next call.
    const Mesh& Pose(const SkinnedMeshRenderer& r, std::int64_t now) {
        const Mesh& m = *r.DrawnMesh();
        // The life token tells a new renderer from a destroyed one at the same address. Before the
        // first call it is empty and counts as expired, which forces the full copy.
        const bool same = renderer == &r && !life.expired() && source == &m && sourceVersion == m.Version();
        if (same && frame == now) return posed;
        if (!same) {
            posed.name = m.name + " (posed)";
            posed.indices = m.indices;
            posed.uv = m.uv;
            posed.subMeshes = m.subMeshes;
            renderer = &r;
            life = r.GetNode().LifeToken();
            source = &m;
            sourceVersion = m.Version();
        }
        frame = now;
        r.ComputeSkinMatrices(skin);
        posed.positions.resize(m.positions.size());
        const bool skinned = !skin.empty() && m.boneIndices.size() == m.positions.size() &&
                             m.boneWeights.size() == m.positions.size();
        const Mat4 self = r.GetNode().LocalToWorld();
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            const Vec4 p(m.positions[i], 1.0f);
            if (!skinned) {
                posed.positions[i] = Vec3(self * p);
                continue;
            }
            // Weighted sum of the vertex as each bone would place it: weights 0.75 and 0.25 with
            // results at x = 1 and x = 2 give x = 1.25.
            Vec3 sum(0);
            for (int k = 0; k < 4; ++k) {
                const float w = m.boneWeights[i][k];
                const std::size_t b = m.boneIndices[i][static_cast<std::size_t>(k)];
                if (w > 0 && b < skin.size()) sum += w * Vec3(skin[b] * p);
            }
            posed.positions[i] = sum;
        }
        return posed;
    }
};
} // namespace

SurfaceHitFn PosedSurfaceHit::Make(const Camera& camera, PhysicsWorld& physics, const Time& time, Vec2 screenSize) {
    const Camera* cam = &camera;
    PhysicsWorld* world = &physics;
    const Time* clock = &time;
    auto cache = std::make_shared<PoseCache>();
    return [cam, world, clock, screenSize, cache](Vec2 screenPoint, std::uint32_t layerMask) -> std::optional<SurfaceHit> {
        if (layerMask == 0) return std::nullopt;
        const ScreenRay r = cam->ScreenPointToRay(screenPoint, screenSize);
        auto hit = world->Raycast(Ray{r.origin, r.direction}, SurfaceHitProvider::kMaxDistance, layerMask);
        if (!hit || !hit->node) return std::nullopt;
        Node* node = hit->node;
        const Renderer* renderer = node->GetComponent<Renderer>();
        if (!renderer) renderer = node->GetComponentInChildren<Renderer>();
        if (!renderer || !renderer->DrawnMesh()) return std::nullopt;
        const Vec3 dir = glm::normalize(r.direction);
        std::optional<MeshRaycast::Hit> onMesh;
        // Posed positions are already in world space, hence the identity matrix; any other mesh
        // still needs its node's transform.
        if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer))
            onMesh = MeshRaycast::Cast(cache->Pose(*skinned, clock->FrameCount()), Mat4(1.0f), r.origin, dir,
                                       SurfaceHitProvider::kMaxDistance);
        else
            onMesh = MeshRaycast::Cast(*renderer->DrawnMesh(), renderer->GetNode().LocalToWorld(), r.origin, dir,
                                       SurfaceHitProvider::kMaxDistance);
        // The ray can pass through the box collider and still miss the cloth; that counts as no
        // hit.
        if (!onMesh) return std::nullopt;
        SurfaceHit out;
        out.node = &renderer->GetNode();
        out.triangle = onMesh->triangle;
        out.barycentric = onMesh->barycentric;
        out.uv = onMesh->uv;
        out.point = onMesh->point;
        out.distance = onMesh->distance;
        return out;
    };
}
std::function<std::optional<Vec2>()> PosedSurfaceHit::HeldFinger(const PlayerInputState& input, float screenHeight) {
    const PlayerInputState* held = &input;
    return [held, screenHeight]() -> std::optional<Vec2> {
        if (!held->HandleStay.Value()) return std::nullopt;
        const Vec3 p = held->MousePosition.Value();
        // Flips y: on a screen 1280 high a touch at y = 300 becomes 980.
        return Vec2(p.x, screenHeight - p.y);
    };
}
} // namespace atelier
