#pragma once
// How a mesh's triangles hang together in texture space: vertices whose uvs coincide (within a weld
// threshold) are one uv point, triangles that share uv points form an island, and an edge used by a
// single triangle of a sub-mesh is an island boundary. A seam in 3D (one position, two uvs) is two
// boundaries, one on each island.
//
// Triangles with no area in 3D are "border" triangles: the seam fixer adds them as strips outside the
// island boundaries. They join the island of the boundary they hang on but are no boundary themselves.
#include "engine/render/Mesh.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace atelier {
class UvTopology {
public:
    struct BoundaryEdge {
        std::uint32_t a = 0, b = 0; // vertex indices of the edge
        std::uint32_t c = 0;        // the triangle's third vertex, on the island side of the edge
        std::uint32_t triangle = 0;
    };

    // Reads the mesh's first uv set. Fails (std::invalid_argument, naming the mesh) on a mesh whose
    // uvs do not match its vertices, an index out of range or a non-finite uv.
    UvTopology(const Mesh& mesh, float weldThreshold);

    std::size_t TriangleCount() const { return m_triangleIsland.size(); }
    int IslandCount() const { return m_islandCount; }
    // Island of a triangle, -1 for an index out of range or a triangle outside every sub-mesh.
    int IslandOf(std::size_t triangle) const {
        return triangle < m_triangleIsland.size() ? m_triangleIsland[triangle] : -1;
    }
    int SubMeshOf(std::size_t triangle) const {
        return triangle < m_triangleSubMesh.size() ? m_triangleSubMesh[triangle] : -1;
    }
    bool IsBorderTriangle(std::size_t triangle) const {
        return triangle < m_border.size() && m_border[triangle];
    }
    std::uint32_t WeldedId(std::uint32_t vertex) const { return m_weld[vertex]; }

    const std::vector<BoundaryEdge>& BoundaryEdges() const { return m_edges; }
    // Indices into BoundaryEdges() of the edges that touch the uv point of a vertex.
    std::span<const std::uint32_t> EdgesAt(std::uint32_t vertex) const {
        auto w = m_weld[vertex];
        return {m_edgeIndex.data() + m_edgeStart[w], m_edgeIndex.data() + m_edgeStart[w + 1]};
    }

    // The checks of the constructor alone: throws std::invalid_argument naming the mesh.
    static void Validate(const Mesh& mesh);
    // Zero area in 3D (exactly: border strips copy their positions from the boundary).
    static bool HasNoArea(const Mesh& mesh, std::size_t triangle);

private:
    void Weld(const Mesh& mesh, float threshold);
    void FindIslands(const Mesh& mesh);
    void FindBoundaries(const Mesh& mesh);

    std::vector<std::uint32_t> m_weld; // vertex -> representative vertex of its uv point
    std::vector<int> m_triangleIsland;
    std::vector<int> m_triangleSubMesh;
    std::vector<std::uint8_t> m_border;
    int m_islandCount = 0;
    std::vector<BoundaryEdge> m_edges;
    std::vector<std::uint32_t> m_edgeStart; // per welded id, into m_edgeIndex (size vertices + 1)
    std::vector<std::uint32_t> m_edgeIndex;
};
} // namespace atelier
