/*
 * Copies a mesh and grows its uv islands outward. Generate takes the boundary edges from a
 * UvTopology of the source, gives each a quad of two triangles, then closes the wedges where quads
 * meet, using the outer vertices and push directions gathered per corner. New vertices go only at
 * the end of the copy, so the source indices held by the topology address it too. New triangles
 * wait in one list per sub-mesh until the index buffer is rebuilt, because a sub-mesh is one
 * contiguous range.
 */
#include "engine/paint/SeamFixer.hpp"

#include "engine/paint/UvTopology.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace atelier {
namespace {
struct Offset {
    std::uint32_t vertex; // the strip's outer vertex
    float angle;          // direction it was pushed out in, radians
};

// Appends a copy of vertex `from` with another uv; every per-vertex stream keeps its length.
std::uint32_t CopyVertex(Mesh& m, std::uint32_t from, Vec2 uv) {
    // Taken before anything is pushed: it is both the length a filled stream must have and the
    // index of the new vertex. A stream of another length, such as an empty one, is left alone.
    auto n = m.VertexCount();
    auto copy = [&](auto& stream) {
        if (stream.size() == n) stream.push_back(stream[from]);
    };
    copy(m.normals);
    copy(m.tangents);
    copy(m.colors);
    copy(m.boneIndices);
    copy(m.boneWeights);
    m.positions.push_back(m.positions[from]);
    m.uv.push_back(uv);
    return static_cast<std::uint32_t>(n);
}
} // namespace

std::shared_ptr<Mesh> SeamFixer::Generate(const Mesh& source, int uvChannel, float threshold, float border) {
    if (uvChannel != 0)
        throw std::invalid_argument(fmt::format(
            "paint: seam fixer on uv set {} of mesh '{}' (meshes carry set 0 only)", uvChannel, source.name));
    // The negated test also rejects NaN, for which border >= 0 is false.
    if (!(border >= 0) || !std::isfinite(border))
        throw std::invalid_argument(fmt::format("paint: seam fixer border {} (must be 0 or more)", border));
    // Built before the early return, so a malformed mesh or threshold throws even when the border
    // is 0.
    UvTopology topology(source, threshold);
    auto out = std::make_shared<Mesh>(source);
    if (border == 0) return out;

    const std::size_t subCount = source.SubMeshCount();
    std::vector<std::vector<std::uint32_t>> extra(subCount);
    // Corners by (sub-mesh, uv point), in first-seen order so the output is deterministic.
    std::map<std::pair<int, std::uint32_t>, std::size_t> cornerOf;
    struct Corner {
        std::uint32_t apex; // the boundary vertex the fan turns around
        int sub;
        std::vector<Offset> ends;
    };
    std::vector<Corner> corners;

    auto addCorner = [&](int sub, std::uint32_t vertex, std::uint32_t outer, float angle) {
        // Keyed by welded id, so two vertices split at one uv point meet in the same corner; keyed
        // by vertex, each could hold a single end and get no fan.
        auto key = std::make_pair(sub, topology.WeldedId(vertex));
        auto [it, fresh] = cornerOf.try_emplace(key, corners.size());
        if (fresh) corners.push_back({vertex, sub, {}});
        corners[it->second].ends.push_back({outer, angle});
    };

    for (const auto& e : topology.BoundaryEdges()) {
        int sub = topology.SubMeshOf(e.triangle);
        Vec2 ua = source.uv[e.a], ub = source.uv[e.b], uc = source.uv[e.c];
        Vec2 along = ub - ua;
        float len = glm::length(along);
        if (len == 0) continue;
        // A unit perpendicular whose side is still open. For along = (1, 0) it is (0, -1); with
        // the third vertex at ua + (0, -1) the dot product is 1, so it flips to (0, 1).
        Vec2 out2d = Vec2(along.y, -along.x) / len;
        if (glm::dot(out2d, uc - ua) > 0) out2d = -out2d; // away from the island
        // Each edge gets its own pair of outer vertices, even where it meets another edge, since
        // the two are pushed in different directions.
        auto a2 = CopyVertex(*out, e.a, ua + out2d * border);
        auto b2 = CopyVertex(*out, e.b, ub + out2d * border);
        extra[sub].insert(extra[sub].end(), {e.a, e.b, b2, e.a, b2, a2});
        float angle = std::atan2(out2d.y, out2d.x);
        addCorner(sub, e.a, a2, angle);
        addCorner(sub, e.b, b2, angle);
    }

    // Convex corners leave a wedge between the two strips; a fan triangle closes it.
    constexpr float pi = std::numbers::pi_v<float>;
    for (auto& [apex, sub, ends] : corners) {
        if (ends.size() < 2) continue;
        std::sort(ends.begin(), ends.end(),
                  [](const Offset& l, const Offset& r) { return l.angle < r.angle; });
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const Offset& from = ends[i];
            const Offset& to = ends[(i + 1) % ends.size()];
            float gap = to.angle - from.angle;
            if (gap < 0) gap += 2 * pi;
            // At the lower right corner of a square the directions are -pi/2 and 0: the gap of
            // pi/2 gets a triangle, while the way round from 0 back to -pi/2 is 3pi/2 and gets
            // none. Near 0 the strips already touch, and from pi on one triangle cannot span the
            // gap.
            if (gap > 1e-4f && gap < pi - 1e-4f)
                extra[sub].insert(extra[sub].end(), {apex, from.vertex, to.vertex});
        }
    }

    // Index buffer: each sub-mesh's own triangles, then its strips.
    std::vector<std::uint32_t> indices;
    indices.reserve(source.indices.size() + [&] {
        std::size_t n = 0;
        for (auto& x : extra)
            n += x.size();
        return n;
    }());
    std::vector<std::uint8_t> placed(source.TriangleCount(), 0);
    std::vector<SubMesh> subs;
    for (std::size_t s = 0; s < subCount; ++s) {
        SubMesh sub = source.GetSubMesh(s);
        auto first = static_cast<std::uint32_t>(indices.size());
        // Clamped so that a range running past the index buffer is not read beyond its end.
        auto end = std::min<std::size_t>(source.indices.size(), sub.firstIndex + sub.indexCount);
        for (std::size_t i = sub.firstIndex; i < end; ++i)
            indices.push_back(source.indices[i]);
        for (std::size_t t = sub.firstIndex / 3; t < end / 3; ++t)
            placed[t] = 1;
        indices.insert(indices.end(), extra[s].begin(), extra[s].end());
        subs.push_back({first, static_cast<std::uint32_t>(indices.size()) - first});
    }
    // Triangles outside every sub-mesh range stay, after them, as in the source.
    for (std::size_t t = 0; t < placed.size(); ++t)
        if (!placed[t])
            indices.insert(indices.end(), source.indices.begin() + t * 3, source.indices.begin() + t * 3 + 3);
    out->indices = std::move(indices);
    if (!source.subMeshes.empty()) out->subMeshes = std::move(subs);
    out->Touch();
    return out;
}
} // namespace atelier
