#pragma once
// Small hard-edged solids for jewellery and trinkets: every face keeps its own normal, so gems read
// as cut stones under the toon ramp. Shapes are star-shaped outlines in the x-y plane pushed out
// along z (the front, facing -z, rises to a faceted point), and cut stones lathed round an axis.
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

#include <memory>
#include <string>
#include <vector>

namespace atelier {
class JewelMesh {
public:
    void SetTransform(const Mat4& transform) { m_transform = transform; }

    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, Color color);
    // An outline in the x-y plane (star-shaped around its centroid, either winding) made solid
    // between z = -depth/2 and +depth/2; each face rises by `dome` to a point over the centroid.
    void Extrude(const std::vector<Vec2>& outline, float depth, float dome, Color color);
    // A cut stone round the y axis: `sides` facets, girdle radius r at y = 0, crown up to y = crown
    // (table radius tableR), pavilion down to a point at y = -pavilion.
    void CutStone(float r, float crown, float tableR, float pavilion, int sides, Color color);

    bool Empty() const { return m_mesh.positions.empty(); }
    std::shared_ptr<Mesh> Take(std::string name);

    // A light stand-in for a moving body's convex collider: the mesh's farthest vertices in 26
    // directions (corners, edges and faces of a cube), so contacts cost little and still roll right.
    static Mesh SupportHull(const Mesh& mesh);

    // Outlines, counter-clockwise in the x-y plane.
    static std::vector<Vec2> Heart(float size, int points = 28);
    static std::vector<Vec2> Star(float outer, float inner, int arms = 5);
    static std::vector<Vec2> Ellipse(Vec2 radii, int points = 24);

private:
    Mesh m_mesh;
    Mat4 m_transform{1};
};
} // namespace atelier
