#pragma once
// A ray against a mesh's triangles on the CPU, giving the triangle, barycentric weights and uv that a
// SurfaceHit needs. Collider shapes (boxes around garment pieces) tell which node is under the finger;
// this tells where on its texture. Both faces count; triangles without area (seam borders) are never hit.
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

#include <cstdint>
#include <limits>
#include <optional>

namespace atelier {
class MeshRaycast {
public:
    struct Hit {
        std::uint32_t triangle = 0;
        Vec3 barycentric{1, 0, 0};
        Vec2 uv{0};         // (0, 0) when the mesh has no uvs
        Vec3 point{0};      // world
        float distance = 0; // world units along the normalised ray
    };

    // The nearest hit within maxDistance of a world ray on the mesh placed by localToWorld.
    static std::optional<Hit> Cast(const Mesh& mesh, const Mat4& localToWorld, Vec3 origin, Vec3 direction,
                                   float maxDistance = std::numeric_limits<float>::infinity());
};
} // namespace atelier
