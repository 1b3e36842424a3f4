#pragma once
// Makes a copy of a mesh whose uv islands carry a border, so strokes that reach an island's edge leave
// no unpainted texels there. A bilinear sample near an island edge reads texels whose centres lie just
// outside the island's triangles; without a border those are never painted and show as a dark seam.
//
// The border is geometry: every island boundary edge gets a strip `border` wide (in uv) outside the
// island, and every boundary corner a fan that closes the gap between its two strips. The strips copy
// the positions (and normals, bones...) of the boundary they hang on, so they have no area in 3D:
// nothing draws them and no ray hits them, but in uv they cover the texels around the island. The
// painting kit rasterises them (UvIslandMap) as part of their island, and a counter masked by the
// copy counts them too.
//
// The copy keeps every original vertex and triangle; each sub-mesh's strips follow its own triangles.
// With a single sub-mesh, triangle indices of the original stay valid in the copy.
#include "engine/render/Mesh.hpp"

#include <memory>

namespace atelier {
class SeamFixer {
public:
    // uvChannel: 0, the first texture coordinate set (the only one meshes carry). threshold: uvs
    // closer than this are one point (the game uses 1e-6). border: strip width in uv (0.005).
    static std::shared_ptr<Mesh> Generate(const Mesh& source, int uvChannel, float threshold, float border);
};
} // namespace atelier
