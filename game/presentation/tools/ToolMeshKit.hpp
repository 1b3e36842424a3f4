#pragma once
// Small solids the tool models are put together from. Each call appends one part, already placed
// by `at`, to a mesh; sides are smooth shaded and caps flat, which the toon ramp turns into the
// clean bands of a toy-like prop. Lengths are metres.
#include "engine/core/Math.hpp"

#include <memory>
#include <string>
#include <vector>

namespace atelier {
class Mesh;

class ToolMeshKit {
public:
    static std::shared_ptr<Mesh> NewMesh(std::string name);

    // A tube along +y from y0 to y1 whose radius runs from r0 to r1, closed by flat caps.
    static void Cylinder(Mesh& m, const Mat4& at, float r0, float r1, float y0, float y1, int seg = 20, bool caps = true);
    // A profile turned about y: radius and height pairs from bottom to top (a can, a dome).
    static void Lathe(Mesh& m, const Mat4& at, const std::vector<Vec2>& profile, int seg = 24);
    // A box with its centre at the origin of `at`, rounded edges faked by bevelled normals.
    static void Box(Mesh& m, const Mat4& at, const Vec3& half);
    // An ellipsoid with these radii.
    static void Sphere(Mesh& m, const Mat4& at, const Vec3& radii, int seg = 16);
    // A ring in the x-z plane.
    static void Torus(Mesh& m, const Mat4& at, float major, float minor, int seg = 24, int ring = 8);
    // A flat outline (x-y, counter-clockwise, convex or star-shaped about its first point's
    // centroid) extruded along z from -depth/2 to +depth/2.
    static void Extrude(Mesh& m, const Mat4& at, const std::vector<Vec2>& outline, float depth);

    // Placement helpers.
    static Mat4 At(const Vec3& position, const Vec3& eulerDegrees = Vec3(0), const Vec3& scale = Vec3(1));
};
} // namespace atelier
