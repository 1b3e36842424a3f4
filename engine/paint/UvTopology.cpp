/*
 * Derives uv points, islands and boundary edges from a mesh, once, in the constructor. Validate
 * runs first so the later steps can index without checks. Weld then maps each vertex to a
 * representative, FindIslands joins triangles through those representatives, and FindBoundaries
 * counts edge uses between them, so the three must run in this order. The results hold indices
 * into the mesh they were built from and do not follow later changes to it.
 */
#include "engine/paint/UvTopology.hpp"

#include <fmt/format.h>

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

namespace atelier {
namespace {
// Disjoint sets over indices, each set named by its root, the index that is its own parent.
// Joining hangs the higher root under the lower, so a root is the lowest index of its set.
struct UnionFind {
    std::vector<std::uint32_t> parent;
    explicit UnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
    // Shortens the path while walking it: in the chain 3, 2, 1, 0, Find(3) first points 3 at 1,
    // then reaches 0, so later lookups take fewer steps.
    std::uint32_t Find(std::uint32_t x) {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    }
    void Join(std::uint32_t a, std::uint32_t b) {
        a = Find(a), b = Find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b); // lowest index wins: stable ids
    }
};

std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
    // Colliding keys only share a bucket; the distance test below still decides.
    return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
}
} // namespace

void UvTopology::Validate(const Mesh& mesh) {
    const auto vertexCount = mesh.VertexCount();
    // Checked before the loops below, which read a uv for each vertex.
    if (mesh.uv.size() != vertexCount)
        throw std::invalid_argument(fmt::format("paint: mesh '{}' has {} uvs for {} vertices", mesh.name,
                                                mesh.uv.size(), vertexCount));
    if (mesh.indices.size() % 3 != 0)
        throw std::invalid_argument(fmt::format("paint: mesh '{}' has {} indices, not whole triangles",
                                                mesh.name, mesh.indices.size()));
    for (auto i : mesh.indices)
        if (i >= vertexCount)
            throw std::invalid_argument(
                fmt::format("paint: mesh '{}' indexes vertex {} of {}", mesh.name, i, vertexCount));
    for (std::size_t v = 0; v < vertexCount; ++v)
        if (!std::isfinite(mesh.uv[v].x) || !std::isfinite(mesh.uv[v].y))
            throw std::invalid_argument(
                fmt::format("paint: mesh '{}' has a non-finite uv at vertex {}", mesh.name, v));
}

UvTopology::UvTopology(const Mesh& mesh, float weldThreshold) {
    Validate(mesh);
    if (!(weldThreshold >= 0))
        throw std::invalid_argument(
            fmt::format("paint: uv weld threshold {} (must be 0 or more)", weldThreshold));

    Weld(mesh, weldThreshold);
    FindIslands(mesh);
    FindBoundaries(mesh);
}

// The comparison with zero is exact because a strip repeats a position, which makes the cross
// product vanish. A tolerance would also turn thin but real triangles into border.
bool UvTopology::HasNoArea(const Mesh& mesh, std::size_t t) {
    const Vec3& a = mesh.positions[mesh.indices[t * 3]];
    const Vec3& b = mesh.positions[mesh.indices[t * 3 + 1]];
    const Vec3& c = mesh.positions[mesh.indices[t * 3 + 2]];
    Vec3 n = glm::cross(b - a, c - a);
    return n.x == 0 && n.y == 0 && n.z == 0;
}

void UvTopology::Weld(const Mesh& mesh, float threshold) {
    const auto n = static_cast<std::uint32_t>(mesh.VertexCount());
    UnionFind uf(n);
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> grid;
    grid.reserve(n);
    // With a threshold of 0 the cell size only avoids dividing by zero; equal uvs share a cell and
    // the exact comparison decides.
    const double cell = threshold > 0 ? threshold : 1e-9;
    for (std::uint32_t v = 0; v < n; ++v) {
        auto kx = static_cast<std::int64_t>(std::floor(mesh.uv[v].x / cell));
        auto ky = static_cast<std::int64_t>(std::floor(mesh.uv[v].y / cell));
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dx = -1; dx <= 1; ++dx) {
                auto it = grid.find(CellKey(kx + dx, ky + dy));
                if (it == grid.end()) continue;
                for (auto o : it->second) {
                    Vec2 d = mesh.uv[v] - mesh.uv[o];
                    bool same =
                        threshold > 0 ? glm::dot(d, d) <= threshold * threshold : (d.x == 0 && d.y == 0);
                    if (same) uf.Join(v, o);
                }
            }
        // Added after the search, so a vertex is compared only with earlier ones and never with
        // itself.
        grid[CellKey(kx, ky)].push_back(v);
    }
    // Resolved only once all joins are done, since a later vertex can still merge two groups and
    // change their root.
    m_weld.resize(n);
    for (std::uint32_t v = 0; v < n; ++v)
        m_weld[v] = uf.Find(v);
}

void UvTopology::FindIslands(const Mesh& mesh) {
    const auto triangles = mesh.TriangleCount();
    m_triangleIsland.assign(triangles, -1);
    m_triangleSubMesh.assign(triangles, -1);
    m_border.assign(triangles, 0);
    for (std::size_t t = 0; t < triangles; ++t)
        m_border[t] = HasNoArea(mesh, t) ? 1 : 0;

    // Islands never span sub-meshes: each sub-mesh has its own material, so its own texture.
    UnionFind uf(mesh.VertexCount());
    std::vector<std::uint32_t> touched;
    std::vector<int> rootIsland(mesh.VertexCount(), -1);
    for (std::size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        SubMesh sub = mesh.GetSubMesh(s);
        // Widened before adding, so a large range cannot wrap around in 32 bits.
        std::size_t t0 = sub.firstIndex / 3,
                    t1 = std::min<std::size_t>(triangles, (std::size_t(sub.firstIndex) + sub.indexCount) / 3);
        touched.clear();
        // Border triangles are joined as well: the boundary vertices they share with an island are
        // what gives the strip that island's id.
        for (std::size_t t = t0; t < t1; ++t) {
            auto a = m_weld[mesh.indices[t * 3]], b = m_weld[mesh.indices[t * 3 + 1]],
                 c = m_weld[mesh.indices[t * 3 + 2]];
            touched.insert(touched.end(), {a, b, c});
            uf.Join(a, b);
            uf.Join(a, c);
        }
        for (std::size_t t = t0; t < t1; ++t) {
            if (m_triangleSubMesh[t] >= 0) continue; // overlapping sub-mesh ranges: the first claims it
            // One corner is enough, as the loop above joined all three.
            auto root = uf.Find(m_weld[mesh.indices[t * 3]]);
            if (rootIsland[root] < 0) rootIsland[root] = m_islandCount++;
            m_triangleIsland[t] = rootIsland[root];
            m_triangleSubMesh[t] = static_cast<int>(s);
        }
        // Reset what this sub-mesh joined, so the next one starts apart.
        for (auto w : touched)
            uf.parent[w] = w, rootIsland[w] = -1;
    }
}

// Counts how many triangles use each edge between welded points and keeps those used once. Border
// triangles are skipped: a strip shares the edge it hangs on, and counting it as a second use
// would hide that boundary.
void UvTopology::FindBoundaries(const Mesh& mesh) {
    struct Use {
        std::uint32_t count = 0;
        UvTopology::BoundaryEdge edge;
    };
    std::unordered_map<std::uint64_t, Use> uses;
    for (std::size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        uses.clear();
        std::vector<std::uint64_t> order; // first-use order keeps the edge list deterministic
        for (std::size_t t = 0; t < m_triangleIsland.size(); ++t) {
            if (m_triangleSubMesh[t] != static_cast<int>(s) || m_border[t]) continue;
            for (int k = 0; k < 3; ++k) {
                auto a = mesh.indices[t * 3 + k], b = mesh.indices[t * 3 + (k + 1) % 3],
                     c = mesh.indices[t * 3 + (k + 2) % 3];
                auto wa = m_weld[a], wb = m_weld[b];
                if (wa == wb) continue; // collapsed in uv: no edge to border
                // The smaller id goes in the high half, so neighbours that walk the edge in
                // opposite directions, 3 to 7 and 7 to 3, produce the same key.
                auto key = (static_cast<std::uint64_t>(std::min(wa, wb)) << 32) | std::max(wa, wb);
                auto& u = uses[key];
                if (u.count++ == 0) {
                    u.edge = {a, b, c, static_cast<std::uint32_t>(t)};
                    order.push_back(key);
                }
            }
        }
        for (auto key : order)
            if (auto& u = uses[key]; u.count == 1) m_edges.push_back(u.edge);
    }

    const auto n = mesh.VertexCount();
    // Packs the edges of each uv point into one array. Counts are stored one slot late, then
    // summed into start offsets. For edges (0, 1) and (1, 2) over three points the starts become
    // 0, 1, 3, 4 and the index array 0, 0, 1, 1, so point 1 owns slots 1 and 2: edges 0 and 1.
    m_edgeStart.assign(n + 1, 0);
    for (auto& e : m_edges)
        ++m_edgeStart[m_weld[e.a] + 1], ++m_edgeStart[m_weld[e.b] + 1];
    for (std::size_t i = 0; i < n; ++i)
        m_edgeStart[i + 1] += m_edgeStart[i];
    m_edgeIndex.resize(m_edgeStart[n]);
    // Separate write cursors, because advancing m_edgeStart itself would destroy the offsets
    // EdgesAt reads.
    std::vector<std::uint32_t> fill(m_edgeStart.begin(), m_edgeStart.end() - 1);
    for (std::uint32_t i = 0; i < m_edges.size(); ++i) {
        m_edgeIndex[fill[m_weld[m_edges[i].a]]++] = i;
        m_edgeIndex[fill[m_weld[m_edges[i].b]]++] = i;
    }
}
} // namespace atelier
