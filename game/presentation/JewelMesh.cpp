/*
 * Builds flat-shaded solids triangle by triangle. The extruded and cut shapes reduce to calls to
 * Triangle, which applies the current transform and appends to one growing mesh, so several shapes
 * can be combined before Take hands the result over. The outline helpers produce the point lists
 * that Extrude consumes, and SupportHull thins a finished mesh down to a few points for physics.
 */
#include "game/presentation/JewelMesh.hpp"

#include <cmath>

namespace atelier {
namespace {
}

void JewelMesh::Triangle(const Vec3& a0, const Vec3& b0, const Vec3& c0, Color color) {
    // The normal is computed from the transformed corners, so it stays right under uneven scaling.
    // A mirroring transform would reverse the winding and turn the face inward.
    const Vec3 a(m_transform * Vec4(a0, 1)), b(m_transform * Vec4(b0, 1)), c(m_transform * Vec4(c0, 1));
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle with almost no area has no usable direction; dividing by its length would give
    // NaN normals, so it gets straight up.
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    // Corners aren't shared between faces, since each needs its own normal: the fourth triangle
    // starts at vertex 9 and uses 9, 10 and 11.
    const auto base = static_cast<std::uint32_t>(m_mesh.positions.size());
    for (const Vec3& p : {a, b, c}) {
        m_mesh.positions.push_back(p);
        m_mesh.normals.push_back(n);
        m_mesh.colors.push_back(color);
        m_mesh.uv.push_back(Vec2(0));
    }
    m_mesh.indices.insert(m_mesh.indices.end(), {base, base + 1, base + 2});
}

void JewelMesh::Extrude(const std::vector<Vec2>& outline, float depth, float dome, Color color) {
    if (outline.size() < 3) return;
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        // Sums to twice the signed area, negative for a clockwise outline. The unit square (0,0),
        // (0,1), (1,1), (1,0) gives -2 and is built again reversed; the reversed sum is positive,
        // so this recurses only once.
        area += p.x * q.y - q.x * p.y;
    }
    if (area < 0) return Extrude({outline.rbegin(), outline.rend()}, depth, dome, color);
    Vec2 centre(0);
    for (const Vec2& p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    const float h = depth * 0.5f;
    // With depth 0.2 and dome 0.05 the rims lie at z = -0.1 and 0.1 and the tips at -0.15 and
    // 0.15.
    const Vec3 front(centre, -h - dome), back(centre, h + dome);
    // Counter-clockwise in x-y: every triangle below winds counter-clockwise seen from outside.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        Triangle(front, Vec3(q, -h), Vec3(p, -h), color);
        Triangle(back, Vec3(p, h), Vec3(q, h), color);
        Triangle(Vec3(p, -h), Vec3(q, -h), Vec3(q, h), color);
        Triangle(Vec3(p, -h), Vec3(q, h), Vec3(p, h), color);
    }
}

// Each side adds two crown triangles, one table wedge and one pavilion triangle, so 8 sides make
// 32 triangles and 96 vertices.
void JewelMesh::CutStone(float r, float crown, float tableR, float pavilion, int sides, Color color) {
    const Vec3 top(0, crown, 0), bottom(0, -pavilion, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 g0(std::cos(a0) * r, 0, std::sin(a0) * r), g1(std::cos(a1) * r, 0, std::sin(a1) * r);
        const Vec3 t0(std::cos(a0) * tableR, crown, std::sin(a0) * tableR), t1(std::cos(a1) * tableR, crown, std::sin(a1) * tableR);
        Triangle(g0, t1, g1, color);
        Triangle(g0, t0, t1, color);
        Triangle(top, t1, t0, color);
        Triangle(g0, g1, bottom, color);
    }
}

std::shared_ptr<Mesh> JewelMesh::Take(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(m_mesh));
    mesh->name = std::move(name);
    // A moved-from mesh has unspecified contents, so it is reset for the next shape. The transform
    // is kept and applies to that shape too, unless it is set again.
    m_mesh = Mesh{};
    return mesh;
}

Mesh JewelMesh::SupportHull(const Mesh& mesh) {
    Mesh hull;
    hull.name = mesh.name + "_Hull";
    if (mesh.positions.empty()) return hull;
    std::vector<std::size_t> picked;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                if (!x && !y && !z) continue;
                const Vec3 d(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                // Ties keep the lowest vertex index, and a vertex already picked for another
                // direction is dropped. A box therefore ends up with its 8 corners, not 26 points.
                std::size_t best = 0;
                for (std::size_t i = 1; i < mesh.positions.size(); ++i)
                    if (glm::dot(mesh.positions[i], d) > glm::dot(mesh.positions[best], d)) best = i;
                bool seen = false;
                for (std::size_t p : picked) seen = seen || glm::length(mesh.positions[p] - mesh.positions[best]) < 1e-6f;
                if (!seen) picked.push_back(best);
            }
    for (std::size_t p : picked) hull.positions.push_back(mesh.positions[p]);
    // Only the points shape a convex collider, but a collider mesh is made of whole triangles.
    for (std::uint32_t i = 1; i + 1 < hull.positions.size(); ++i) hull.indices.insert(hull.indices.end(), {0u, i, i + 1});
    return hull;
}

std::vector<Vec2> JewelMesh::Heart(float size, int points) {
    std::vector<Vec2> out;
    // The classic heart curve, scaled so its width is `size`, point down, centred on its middle.
    for (int i = 0; i < points; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The raw curve is 32 wide and runs from y = -17 at the tip to about 12 at the lobes, so
        // adding 2.5 centres it. For size 1 the tip lands at y = -14.5 / 32, about -0.45.
        out.emplace_back(x * size / 32.0f, (y + 2.5f) * size / 32.0f);
    }
    // The curve runs clockwise (from the top dip to the right lobe); turn it round.
    return {out.rbegin(), out.rend()};
}

std::vector<Vec2> JewelMesh::Star(float outer, float inner, int arms) {
    std::vector<Vec2> out;
    for (int i = 0; i < arms * 2; ++i) {
        // Starts at the top and steps clockwise, outer and inner points alternating: five arms
        // give ten points 36 degrees apart, at 90, 54, 18 and so on. The reversal on return makes
        // it counter-clockwise.
        const float a = kPi * 0.5f - kPi * static_cast<float>(i) / static_cast<float>(arms);
        const float r = i % 2 ? inner : outer;
        out.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return {out.rbegin(), out.rend()};
}

// The angle already grows counter-clockwise, so this outline needs no reversal.
std::vector<Vec2> JewelMesh::Ellipse(Vec2 radii, int points) {
    std::vector<Vec2> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
        out.emplace_back(std::cos(a) * radii.x, std::sin(a) * radii.y);
    }
    return out;
}
} // namespace atelier
