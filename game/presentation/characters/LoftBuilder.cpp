/*
 * Builds a mesh patch by patch into one growing vertex and index list. AddTube turns a few keys
 * into a row of rings, with optional domes, and hands them to AddGrid, which samples the points,
 * works out normals and facing, and appends vertices and triangles. Sub-meshes are index ranges
 * cut off by EndSubMesh, so patches must be added in material order. Take hands over the result
 * and leaves the builder empty for another mesh.
 */
#include "game/presentation/characters/LoftBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {

// Catmull-Rom through the keys, so the sweep has no kinks at the joints.
template <class T> T Spline(const std::vector<T>& k, float t) {
    // Needs at least two keys. With four keys, t = 0.5 gives f = 1.5: span 1, halfway along.
    // Capping i at n - 2 makes t = 1 the end of the last span instead of a step past it. At either
    // end the missing neighbour is replaced by the end key itself.
    const int n = static_cast<int>(k.size());
    const float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n - 1);
    const int i = std::min(static_cast<int>(f), n - 2);
    const float s = f - static_cast<float>(i);
    const T& p0 = k[static_cast<std::size_t>(std::max(i - 1, 0))];
    const T& p1 = k[static_cast<std::size_t>(i)];
    const T& p2 = k[static_cast<std::size_t>(i + 1)];
    const T& p3 = k[static_cast<std::size_t>(std::min(i + 2, n - 1))];
    const float s2 = s * s, s3 = s2 * s;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * s3);
}
} // namespace

void LoftBuilder::AddGrid(int rows, int columns, bool wrap, const std::function<Vec3(int, int)>& point,
                          const std::function<Vec3(int)>& inside, UvRect uv) {
    if (rows < 2 || columns < 2)
        throw std::invalid_argument("characters: a patch needs 2 × 2 points, got " + std::to_string(rows) + " × " +
                                    std::to_string(columns));
    // A wrapped patch repeats its first column as the last one (the texture seam).
    const int cols = wrap ? columns + 1 : columns;
    // Indices count from here, so a patch never refers to the vertices of earlier ones.
    const auto base = static_cast<std::uint32_t>(m_mesh.positions.size());
    std::vector<Vec3> p(static_cast<std::size_t>(rows * cols));
    const auto at = [&](int r, int c) -> Vec3& { return p[static_cast<std::size_t>(r * cols + c)]; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) at(r, c) = point(r, wrap ? c % columns : c);

    std::vector<Vec3> n(p.size());
    float facing = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Both seam columns get the same neighbours, hence the same normal and no visible
            // crease: with 24 columns, c = 0 and c = 24 both use 23 and 1.
            const int c0 = wrap ? (c - 1 + columns) % columns : std::max(c - 1, 0);
            const int c1 = wrap ? (c + 1) % columns : std::min(c + 1, cols - 1);
            Vec3 du = at(r, c1) - at(r, c0);
            Vec3 dv = at(std::min(r + 1, rows - 1), c) - at(std::max(r - 1, 0), c);
            Vec3 nn = glm::cross(du, dv);
            // A ring shrunk to a point has no width: look one ring inwards for it.
            for (int k = 1; glm::length(nn) < 1e-9f && k < rows; ++k) {
                // Searches towards the middle of the patch from whichever end the row is nearer;
                // dv stays that of the original row.
                const int rr = r < rows / 2 ? std::min(r + k, rows - 1) : std::max(r - k, 0);
                du = at(rr, c1) - at(rr, c0);
                nn = glm::cross(du, dv);
            }
            const Vec3 out = at(r, c) - inside(r);
            // Normalizing a zero vector would give NaN, so fall back to the outward direction, or
            // to up.
            if (glm::length(nn) < 1e-12f) nn = glm::length(out) > 0 ? out : Vec3(0, 1, 0);
            nn = glm::normalize(nn);
            // The whole patch votes on its direction and is flipped as one, so neighbouring
            // normals never disagree and callers may list rows and columns in either direction.
            facing += glm::dot(nn, out);
            n[static_cast<std::size_t>(r * cols + c)] = nn;
        }
    if (facing < 0)
        for (auto& v : n) v = -v;

    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            m_mesh.positions.push_back(at(r, c));
            m_mesh.normals.push_back(n[static_cast<std::size_t>(r * cols + c)]);
            // The repeated seam column reaches u = 1 while the first has u = 0, so the texture
            // does not run backwards across the last strip.
            const float u = static_cast<float>(c) / static_cast<float>(cols - 1);
            const float v = static_cast<float>(r) / static_cast<float>(rows - 1);
            m_mesh.uv.push_back({uv.u0 + (uv.u1 - uv.u0) * u, uv.v0 + (uv.v1 - uv.v0) * v});
        }
    const auto idx = [&](int r, int c) { return base + static_cast<std::uint32_t>(r * cols + c); };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const std::uint32_t q[2][3] = {{idx(r, c), idx(r + 1, c), idx(r + 1, c + 1)},
                                           {idx(r, c), idx(r + 1, c + 1), idx(r, c + 1)}};
            for (const auto& t : q) {
                const Vec3 a = m_mesh.positions[t[0]], b = m_mesh.positions[t[1]], d = m_mesh.positions[t[2]];
                const Vec3 faceN = glm::cross(b - a, d - a);
                // Only the triangle is dropped; its vertices stay, so a patch always adds rows ×
                // cols of them.
                if (glm::length(faceN) < 1e-9f) continue; // the point of a dome
                const Vec3 avg = m_mesh.normals[t[0]] + m_mesh.normals[t[1]] + m_mesh.normals[t[2]];
                // Fronts face outwards: cross(b - a, c - a) points at the viewer.
                if (glm::dot(faceN, avg) >= 0) m_mesh.indices.insert(m_mesh.indices.end(), {t[0], t[1], t[2]});
                else m_mesh.indices.insert(m_mesh.indices.end(), {t[0], t[2], t[1]});
            }
        }
}

void LoftBuilder::AddTube(const std::vector<TubeKey>& keys, const TubeOptions& o) {
    if (keys.size() < 2) throw std::invalid_argument("characters: a tube needs 2 keys, got " + std::to_string(keys.size()));
    std::vector<Vec3> centres;
    std::vector<Vec2> radii;
    for (const auto& k : keys) {
        centres.push_back(k.centre);
        radii.push_back({k.side, k.depth});
    }
    struct Ring {
        Vec3 c;
        Vec3 t;
        Vec2 r;
    };
    std::vector<Ring> body;
    const int spans = static_cast<int>(keys.size()) - 1;
    // Three keys with 4 rings per span give 8 steps and 9 rings, the middle key falling on ring 4.
    // ringsPerSpan must be at least 1, as count is a divisor.
    const int count = spans * o.ringsPerSpan;
    for (int i = 0; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float dt = 0.5f / static_cast<float>(count);
        // Direction from half a step either side, one-sided at the ends. The centres must differ
        // there, or there is no direction to normalize.
        Vec3 tan = Spline(centres, std::min(t + dt, 1.0f)) - Spline(centres, std::max(t - dt, 0.0f));
        body.push_back({Spline(centres, t), glm::normalize(tan), Spline(radii, t)});
    }
    std::vector<Ring> rings;
    const int capRings = 6;
    if (o.roundStart) {
        const Ring& e = body.front();
        const float h = std::max(e.r.x, e.r.y) * o.capLength;
        // From the tip inwards, so the rings stay in order along the tube. At k = 6 the radius is
        // practically zero and the offset is h; at k = 1 (15 degrees) the radius is still 97%. k =
        // 0 is left out because it would repeat the body's first ring.
        for (int k = capRings; k >= 1; --k) {
            const float a = static_cast<float>(k) / capRings * kPi * 0.5f;
            rings.push_back({e.c - e.t * (h * std::sin(a)), e.t, e.r * std::cos(a)});
        }
    }
    rings.insert(rings.end(), body.begin(), body.end());
    if (o.roundEnd) {
        const Ring& e = body.back();
        const float h = std::max(e.r.x, e.r.y) * o.capLength;
        for (int k = 1; k <= capRings; ++k) {
            const float a = static_cast<float>(k) / capRings * kPi * 0.5f;
            rings.push_back({e.c + e.t * (h * std::sin(a)), e.t, e.r * std::cos(a)});
        }
    }
    const auto point = [&](int r, int c) {
        const Ring& g = rings[static_cast<std::size_t>(r)];
        // Removes the part of the hint that runs along the tube, so the ring stands square to it.
        // A hint parallel to the tube leaves nothing, hence the fallback axis.
        Vec3 side = o.sideHint - g.t * glm::dot(o.sideHint, g.t);
        side = glm::length(side) > 1e-5f ? glm::normalize(side) : glm::normalize(glm::cross(g.t, Vec3(0, 0, 1)));
        const Vec3 other = glm::cross(g.t, side);
        const float a = static_cast<float>(c) / static_cast<float>(o.segments) * 2.0f * kPi;
        return g.c + side * (g.r.x * std::cos(a)) + other * (g.r.y * std::sin(a));
    };
    // Every ring bends around its own centre, dome rings included.
    const auto inside = [&](int r) { return rings[static_cast<std::size_t>(r)].c; };
    AddGrid(static_cast<int>(rings.size()), o.segments, true, point, inside, o.uv);
}

void LoftBuilder::EndSubMesh() {
    const auto end = static_cast<std::uint32_t>(m_mesh.indices.size());
    // Stored as start and count: calls at 300 and then 450 indices record {0, 300} and {300, 150}.
    m_mesh.subMeshes.push_back({m_subMeshStart, end - m_subMeshStart});
    m_subMeshStart = end;
}

Mesh LoftBuilder::Take() {
    // Closes a trailing range the caller left open, and must run before the mesh is moved out. If
    // EndSubMesh was never called, the list stays empty.
    if (!m_mesh.subMeshes.empty() && m_subMeshStart < m_mesh.indices.size()) EndSubMesh();
    Mesh out = std::move(m_mesh);
    m_mesh = Mesh{};
    m_subMeshStart = 0;
    out.Touch();
    return out;
}
} // namespace atelier
