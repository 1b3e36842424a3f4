#pragma once
// Grows the furniture of a room out of a few simple solids, each in one flat vertex colour: boxes,
// lathed profiles (platforms, podiums, vases, stools), spheres, tori, rods between two points and
// smooth sheets (curtains, cushions). Profiles keep a hard crease between their segments and are
// smooth around, which is what gives the toon ramp clean bands. A transform set beforehand places
// every solid added after it.
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
class RoomMeshBuilder {
public:
    void SetTransform(const Mat4& transform);
    void ResetTransform() { SetTransform(Mat4(1)); }

    // An axis-aligned box (in the current transform), flat faces; bottom = false leaves the
    // underside open for things that stand on the floor.
    void Box(const Vec3& center, const Vec3& size, Color color, bool bottom = true);
    // A box with its vertical edges rounded by `radius` (table tops, counters, drawers).
    void RoundedBox(const Vec3& center, const Vec3& size, float radius, Color color, int cornerSegments = 4);
    // A solid of revolution around the y axis through `base`: profile points (radius, height),
    // bottom to top. A first or last point at radius 0 closes that end.
    void Lathe(const Vec3& base, const std::vector<Vec2>& profile, Color color, int segments = 32);
    void Cylinder(const Vec3& base, float radius, float height, Color color, int segments = 24);
    void Sphere(const Vec3& center, const Vec3& radii, Color color, int rings = 10, int segments = 18);
    // A ring around the local z axis (a frame facing the camera); turn it with the transform.
    void Torus(const Vec3& center, float major, float minor, Color color, int segments = 32, int sides = 8);
    void Rod(const Vec3& a, const Vec3& b, float radius, Color color, int segments = 10);
    // A smooth sheet: point(i, j) over rows × columns, normals from the neighbours, facing the side
    // where `front` points.
    void Sheet(int rows, int columns, const std::function<Vec3(int, int)>& point, const Vec3& front, Color color);
    // An upright flat panel facing -z (a picture, a sign), single-sided.
    void Panel(const Vec3& center, const Vec2& size, Color color);

    std::size_t TriangleCount() const { return m_mesh.indices.size() / 3; }
    bool Empty() const { return m_mesh.positions.empty(); }
    std::shared_ptr<Mesh> Take(std::string name);

private:
    std::uint32_t M_vertex(const Vec3& p, const Vec3& n, Color c);
    void M_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void M_quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Color color);

    Mesh m_mesh;
    Mat4 m_transform{1};
    Mat3 m_normalMatrix{1};
    bool m_flipped = false;
};
} // namespace atelier
