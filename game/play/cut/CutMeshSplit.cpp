/*
 * Cuts a triangle mesh along a horizontal plane into an upper and a lower mesh. AtHeight sorts
 * each triangle's corners by side and adds a point where an edge crosses; EmitPolygon then turns
 * each side's outline into triangles, with Emit interpolating the vertices.
 */
#include "game/play/cut/CutMeshSplit.hpp"

#include <vector>

namespace atelier {
namespace {
// A vertex of the output: a source vertex, or a point on a source edge.
struct Corner {
    // A plain source vertex is stored with a equal to b and t at 0, so Emit needs no special case
    // for it.
    std::uint32_t a = 0, b = 0;
    float t = 0; // 0 = a
};

void Emit(const Mesh& src, Mesh& dst, const Corner& c) {
    const auto lerp3 = [&](const std::vector<Vec3>& v) { return glm::mix(v[c.a], v[c.b], c.t); };
    dst.positions.push_back(lerp3(src.positions));
    if (!src.normals.empty()) {
        const Vec3 n = lerp3(src.normals);
        // Blending opposite normals can give zero length, which normalize would turn into NaN.
        dst.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0));
    }
    if (!src.uv.empty()) dst.uv.push_back(glm::mix(src.uv[c.a], src.uv[c.b], c.t));
    if (!src.tangents.empty()) dst.tangents.push_back(src.tangents[c.a]);
    if (!src.colors.empty()) dst.colors.push_back(src.colors[c.a]);
    // Skinning is not blended: the point takes the weights of the nearer end.
    const std::uint32_t near = c.t < 0.5f ? c.a : c.b;
    if (!src.boneIndices.empty()) dst.boneIndices.push_back(src.boneIndices[near]);
    if (!src.boneWeights.empty()) dst.boneWeights.push_back(src.boneWeights[near]);
}

void EmitPolygon(const Mesh& src, Mesh& dst, const std::vector<Corner>& poly) {
    if (poly.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(dst.positions.size());
    for (const Corner& c : poly) Emit(src, dst, c);
    // A fan from the first corner suffices, as part of a triangle is convex with at most four
    // corners.
    for (std::uint32_t i = 1; i + 1 < poly.size(); ++i) {
        dst.indices.push_back(base);
        dst.indices.push_back(base + i);
        dst.indices.push_back(base + i + 1);
    }
}
} // namespace

CutMeshSplit::Halves CutMeshSplit::AtHeight(const Mesh& mesh, float y) {
    Halves out;
    out.above.name = mesh.name + "_Kept";
    out.below.name = mesh.name + "_Cut";
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t v[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        std::vector<Corner> up, down;
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t a = v[i], b = v[(i + 1) % 3];
            const float ya = mesh.positions[a].y, yb = mesh.positions[b].y;
            // A vertex exactly at the height counts as above.
            const bool aUp = ya >= y, bUp = yb >= y;
            (aUp ? up : down).push_back({a, a, 0});
            if (aUp != bUp) {
                // The ends lie on different sides, so the divisor cannot be zero. Cutting at 1
                // between heights 0.75 and 1.25 gives t = 0.5. Both outlines take the same point,
                // so the halves meet at the cut.
                const Corner cross{a, b, (y - ya) / (yb - ya)};
                up.push_back(cross);
                down.push_back(cross);
            }
        }
        EmitPolygon(mesh, out.above, up);
        EmitPolygon(mesh, out.below, down);
    }
    return out;
}
} // namespace atelier
