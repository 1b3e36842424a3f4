/*
 * Rasterises a mesh's uv triangles into one owner per texel, in two passes over the same array.
 * Triangles with area go first, so that border strips, handled second, can tell island interiors
 * from free texels and compete only for the latter. The constructor does all the work and ends by
 * counting the owned texels.
 */
#include "engine/paint/UvIslandMap.hpp"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

namespace atelier {
UvIslandMap::UvIslandMap(const Mesh& mesh, const UvTopology& topology, int subMesh, int width, int height)
    : m_space{width, height} {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument(fmt::format("paint: island map of {}x{} texels", width, height));
    // Only the counts are compared; the topology must come from this very mesh, because its vertex
    // and triangle indices are used on it directly.
    if (topology.TriangleCount() != mesh.TriangleCount())
        throw std::invalid_argument(fmt::format("paint: topology of {} triangles for mesh '{}' of {}",
                                                topology.TriangleCount(), mesh.name, mesh.TriangleCount()));
    m_owner.assign(m_space.TexelCount(), None);
    auto wanted = [&](std::size_t t) {
        // Even when every sub-mesh is wanted, triangles that lie in none are left out.
        return subMesh < 0 ? topology.SubMeshOf(t) >= 0 : topology.SubMeshOf(t) == subMesh;
    };
    auto uvOf = [&](std::size_t t, int k) { return mesh.uv[mesh.indices[t * 3 + k]]; };

    // Pass 1: triangles with area.
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        if (!wanted(t) || topology.IsBorderTriangle(t)) continue;
        int island = topology.IslandOf(t);
        m_space.ForEachTexelInTriangle(uvOf(t, 0), uvOf(t, 1), uvOf(t, 2), [&](int x, int y) {
            int& o = m_owner[m_space.Index(x, y)];
            if (o == None)
                o = island;
            else if (o != island)
                o = Shared;
        });
    }

    // Pass 2: border strips claim the texels outside every island, nearest boundary first.
    std::vector<float> nearest;
    std::vector<std::uint32_t> edges;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        if (!wanted(t) || !topology.IsBorderTriangle(t)) continue;
        if (nearest.empty()) nearest.assign(m_space.TexelCount(), std::numeric_limits<float>::infinity());
        int island = topology.IslandOf(t);
        // The boundary edges this strip hangs on: those at its corners that lie on the island.
        edges.clear();
        // Welding spans the whole mesh, so a uv point can also carry edges of another sub-mesh's
        // island; the island test drops those.
        for (int k = 0; k < 3; ++k)
            for (auto e : topology.EdgesAt(mesh.indices[t * 3 + k]))
                if (topology.IslandOf(topology.BoundaryEdges()[e].triangle) == island) edges.push_back(e);
        m_space.ForEachTexelInTriangle(uvOf(t, 0), uvOf(t, 1), uvOf(t, 2), [&](int x, int y) {
            auto i = m_space.Index(x, y);
            // An owner with an infinite distance was set by pass 1 and is final. An owner with a
            // finite one came from another strip and can still be beaten.
            if (m_owner[i] != None && nearest[i] == std::numeric_limits<float>::infinity()) return; // inside
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = std::numeric_limits<float>::max(); // a strip with no known boundary still claims
            for (auto e : edges) {
                auto& be = topology.BoundaryEdges()[e];
                d = std::min(d, TexelSpace::SegmentDistance(p, m_space.ToTexel(mesh.uv[be.a]),
                                                            m_space.ToTexel(mesh.uv[be.b])));
            }
            // A texel 3 texels from one island's edge and 2 from another's goes to the second,
            // whichever strip comes first. On a tie the earlier strip keeps it.
            if (d < nearest[i]) nearest[i] = d, m_owner[i] = island;
        });
    }
    for (int o : m_owner)
        m_ownedCount += o != None ? 1 : 0;
}
} // namespace atelier
