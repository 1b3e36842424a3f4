#pragma once
// The nail shapes of the nail close-up, in the nail anchor's space: x across the nail, y up out of
// it, z along the finger towards the tip. Every shell carries uv with v = 0 at the free edge and
// v = 1 at the cuticle, so a polish material filling up to "_StartPoint" spreads from the tip back
// as the brush travels.
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

#include <memory>
#include <string>

namespace atelier {
struct NailShape {
    float width = 0.0128f;   // across, at the widest
    float length = 0.0145f;  // cuticle to free edge
    float arch = 0.0018f;    // how much the middle stands above the sides
    float thickness = 0.0007f;
    float tipOffset = 0;     // the free edge grows this far past the usual length (old nails)
};

class NailMeshes {
public:
    // A closed nail plate (top, underside and the side walls) between the across-fractions u0..u1
    // of the full width (-1 .. 1); a strip's vertices are relative to `origin` (anchor space).
    static std::shared_ptr<Mesh> Shell(std::string name, const NailShape& shape, float u0 = -1, float u1 = 1,
                                       const Vec3& origin = Vec3(0), Color color = Color(1, 1, 1, 1));
    // Where the middle of the strip u0..u1 lies on the plate (anchor space).
    static Vec3 StripCentre(const NailShape& shape, float u0, float u1);
    // The plate's top at across-fraction u and along-fraction v (0 free edge, 1 cuticle).
    static Vec3 SurfacePoint(const NailShape& shape, float u, float v);
};
} // namespace atelier
