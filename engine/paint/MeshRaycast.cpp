/*
 * Finds the nearest triangle a world-space ray hits by carrying the ray into mesh space and
 * solving for distance and barycentric weights per triangle. The nearest distance so far bounds
 * the later tests.
 */
#include "engine/paint/MeshRaycast.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace atelier {
std::optional<MeshRaycast::Hit> MeshRaycast::Cast(const Mesh& mesh, const Mat4& localToWorld, Vec3 origin,
                                                  Vec3 direction, float maxDistance) {
    float len = glm::length(direction);
    // Rejects zero, infinite and NaN lengths before the division.
    if (!(len > 0) || !std::isfinite(len))
        throw std::invalid_argument(
            fmt::format("paint: ray cast on mesh '{}' with direction of length {}", mesh.name, len));
    direction /= len;
    // Work in the mesh's space: t along the local ray equals world distance because the local direction
    // is the world unit direction carried through the inverse transform, unnormalised.
    Mat4 toLocal = glm::inverse(localToWorld);
    Vec3 o = Vec3(toLocal * Vec4(origin, 1));
    Vec3 d = Vec3(toLocal * Vec4(direction, 0));
    const auto vertexCount = mesh.VertexCount();

    std::optional<Hit> best;
    // Starting at the limit makes one comparison serve both for maxDistance and for the nearest
    // hit; a hit exactly at the limit counts.
    float bestT = maxDistance;
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        auto ia = mesh.indices[t * 3], ib = mesh.indices[t * 3 + 1], ic = mesh.indices[t * 3 + 2];
        // Triangles that point past the vertex array are skipped rather than read.
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        const Vec3 &a = mesh.positions[ia], &b = mesh.positions[ib], &c = mesh.positions[ic];
        Vec3 e1 = b - a, e2 = c - a;
        Vec3 p = glm::cross(d, e2);
        float det = glm::dot(e1, p);
        // The sign of det is not tested, which is why both faces can be hit.
        if (det == 0 || !std::isfinite(det)) continue; // parallel or no area
        float inv = 1.0f / det;
        Vec3 s = o - a;
        float u = glm::dot(s, p) * inv;
        if (u < 0 || u > 1) continue;
        Vec3 q = glm::cross(s, e1);
        float v = glm::dot(d, q) * inv;
        if (v < 0 || u + v > 1) continue;
        float dist = glm::dot(e2, q) * inv;
        // Drops hits behind the origin or farther than the best one. At equal distance the later
        // triangle wins.
        if (dist < 0 || dist > bestT) continue;
        bestT = dist;
        Hit h;
        h.triangle = static_cast<std::uint32_t>(t);
        // u weights the second corner and v the third: u = 0.25, v = 0.25 gives (0.5, 0.25, 0.25).
        h.barycentric = {1 - u - v, u, v};
        if (mesh.uv.size() == vertexCount)
            h.uv =
                mesh.uv[ia] * h.barycentric.x + mesh.uv[ib] * h.barycentric.y + mesh.uv[ic] * h.barycentric.z;
        h.distance = dist;
        h.point = origin + direction * dist;
        best = h;
    }
    return best;
}
} // namespace atelier
