/*
 * Builds the triangles of simple solids and appends them to a mesh that may already hold other
 * parts. Each solid works in its own space, and a shared writer moves its points and normals
 * through the placement matrix and hands back vertex indices. Solids note the vertex count before
 * laying down a grid, then compute indices from that base, so nothing else may append to the mesh
 * in between. Triangles wind counter-clockwise seen from outside, as long as the placement does
 * not mirror and the profiles, outlines and heights run in the expected direction.
 */
#include "game/presentation/tools/ToolMeshKit.hpp"

#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <cmath>

namespace atelier {
namespace {
// Sides are cut into short rows: the canvas paints the models triangle by triangle, far to near,
// and short triangles keep that order right where a trim hugs its body.
constexpr float kMaxRow = 0.006f;
// Rounds up so that no row exceeds the limit: a side of 0.058 m gives 9.67, hence 10 rows of
// 0.0058 m. A zero or negative length still yields one row, which keeps the divisions by the row
// count valid.
int Rows(float length) { return std::max(1, static_cast<int>(std::ceil(length / kMaxRow))); }

// Holds references to the mesh and the matrix, so it must not outlive the call that made it.
struct Writer {
    Mesh& m;
    const Mat4& at;
    Mat3 normalMatrix;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale. It
    // needs an invertible matrix, so no axis of the placement may be scaled to zero.
    Writer(Mesh& mesh, const Mat4& a) : m(mesh), at(a), normalMatrix(glm::transpose(glm::inverse(Mat3(a)))) {}
    // Grows positions, normals and uvs together, so one index serves all three arrays. A normal
    // too short to normalise becomes straight up.
    std::uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv = Vec2(0)) {
        m.positions.push_back(Vec3(at * Vec4(p, 1)));
        const Vec3 wn = normalMatrix * n;
        m.normals.push_back(glm::length(wn) > 1e-8f ? glm::normalize(wn) : Vec3(0, 1, 0));
        m.uv.push_back(uv);
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        m.indices.push_back(a);
        m.indices.push_back(b);
        m.indices.push_back(c);
    }
};

// A fan around a centre vertex. The rim gets vertices of its own, since sharing those of the side
// would blend the flat normal with the side's. A radius of practically zero is a closed tip and
// needs no cap.
void Cap(Writer& w, float r, float y, bool up, int seg) {
    if (r <= 1e-6f) return;
    const Vec3 n(0, up ? 1 : -1, 0);
    const std::uint32_t c = w.Vertex(Vec3(0, y, 0), n, Vec2(0.5f));
    const std::uint32_t first = static_cast<std::uint32_t>(w.m.positions.size());
    for (int i = 0; i <= seg; ++i) {
        const float a = 2 * kPi * float(i) / float(seg);
        w.Vertex(Vec3(std::cos(a) * r, y, std::sin(a) * r), n);
    }
    for (int i = 0; i < seg; ++i) {
        const std::uint32_t a = first + std::uint32_t(i);
        if (up) w.Tri(c, a + 1, a);
        else w.Tri(c, a, a + 1);
    }
}
} // namespace

std::shared_ptr<Mesh> ToolMeshKit::NewMesh(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

// Applied to a point from right to left: scale, rotate, then move. A turn of -90 about z, for
// instance, lays a cylinder's +y axis along +x.
Mat4 ToolMeshKit::At(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(Quat(glm::radians(eulerDegrees))) * glm::scale(Mat4(1), scale);
}

// Expects y0 below y1; the other way round the sides would face inwards.
void ToolMeshKit::Cylinder(Mesh& m, const Mat4& at, float r0, float r1, float y0, float y1, int seg, bool caps) {
    Writer w(m, at);
    // Tilts the normals to match the taper: radii 0.010 to 0.003 over a height of 0.024 give about
    // 0.29 upwards for each 1 outwards. The lower limit avoids dividing by zero height.
    const float slope = (r0 - r1) / std::max(1e-6f, y1 - y0);
    const int rows = Rows(y1 - y0);
    const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    // One column more than there are segments: the last lies on the first but carries u = 1, so
    // the texture does not run backwards across the closing quad.
    for (int i = 0; i <= seg; ++i) {
        const float a = 2 * kPi * float(i) / float(seg);
        const Vec3 dir(std::cos(a), 0, std::sin(a));
        const Vec3 n = glm::normalize(dir + Vec3(0, slope, 0));
        for (int j = 0; j <= rows; ++j) {
            const float t = float(j) / float(rows);
            w.Vertex(dir * (r0 + (r1 - r0) * t) + Vec3(0, y0 + (y1 - y0) * t, 0), n, Vec2(float(i) / float(seg), t));
        }
    }
    for (int i = 0; i < seg; ++i)
        for (int j = 0; j < rows; ++j) {
            // Vertices are stored column by column, so a + 1 is the next row up and b the same row
            // in the next column.
            const std::uint32_t a = first + std::uint32_t(i * (rows + 1) + j), b = a + std::uint32_t(rows + 1);
            w.Tri(a, a + 1, b);
            w.Tri(b, a + 1, b + 1);
        }
    if (caps) {
        Cap(w, r0, y0, false, seg);
        Cap(w, r1, y1, true, seg);
    }
}

void ToolMeshKit::Lathe(Mesh& m, const Mat4& at, const std::vector<Vec2>& given, int seg) {
    if (given.size() < 2) return;
    std::vector<Vec2> profile{given.front()};
    // Each stretch starts at j = 1 because its first point was already added as the end of the
    // previous one.
    for (std::size_t k = 1; k < given.size(); ++k) {
        const int rows = Rows(glm::distance(given[k - 1], given[k]));
        for (int j = 1; j <= rows; ++j) profile.push_back(glm::mix(given[k - 1], given[k], float(j) / float(rows)));
    }
    Writer w(m, at);
    const std::size_t rows = profile.size();
    const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i <= seg; ++i) {
        const float a = 2 * kPi * float(i) / float(seg);
        const Vec3 dir(std::cos(a), 0, std::sin(a));
        for (std::size_t j = 0; j < rows; ++j) {
            // The profile's own tangent gives the normal: (dr, dy) turned outwards.
            const Vec2 prev = profile[j == 0 ? 0 : j - 1], next = profile[j + 1 < rows ? j + 1 : j];
            const Vec2 t = next - prev;
            // A vertical stretch gives a purely sideways normal, and one narrowing upwards tilts
            // it up. The tiny upward term keeps the sum from being zero where neighbouring profile
            // points coincide.
            const Vec3 n = glm::normalize(dir * t.y - Vec3(0, t.x, 0) + Vec3(0, 1e-5f, 0));
            w.Vertex(dir * profile[j].x + Vec3(0, profile[j].y, 0), n, Vec2(float(i) / float(seg), float(j) / float(rows - 1)));
        }
    }
    for (int i = 0; i < seg; ++i)
        for (std::size_t j = 0; j + 1 < rows; ++j) {
            const std::uint32_t a = first + std::uint32_t(i * int(rows) + int(j)), b = a + std::uint32_t(rows);
            w.Tri(a, a + 1, b);
            w.Tri(b, a + 1, b + 1);
        }
    // The first point is taken as the bottom and the last as the top, so the profile must be
    // listed upwards.
    Cap(w, profile.front().x, profile.front().y, false, seg);
    Cap(w, profile.back().x, profile.back().y, true, seg);
}

void ToolMeshKit::Box(Mesh& m, const Mat4& at, const Vec3& h) {
    Writer w(m, at);
    const Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    for (int f = 0; f < 6; ++f) {
        // Faces come in pairs per axis, positive side first: f = 3 gives k = 1 and s = -1, the -y
        // face.
        const int k = f / 2;
        const float s = f % 2 == 0 ? 1.0f : -1.0f;
        const Vec3 n = axes[k] * s;
        const Vec3 u = axes[(k + 1) % 3], v = axes[(k + 2) % 3];
        const Vec3 c = n * h[k];
        const float hu = h[(k + 1) % 3], hv = h[(k + 2) % 3];
        // Corner normals lean outwards a little, so the toon ramp rounds the edges.
        auto corner = [&](float a, float b) {
            const Vec3 p = c + u * (a * hu) + v * (b * hv);
            return w.Vertex(p, glm::normalize(n + 0.35f * (u * a + v * b)));
        };
        const std::uint32_t i0 = corner(-1, -1), i1 = corner(1, -1), i2 = corner(1, 1), i3 = corner(-1, 1);
        // The two in-plane axes cross to the positive axis, so the negative face needs the reverse
        // winding.
        if (s > 0) {
            w.Tri(i0, i1, i2);
            w.Tri(i0, i2, i3);
        } else {
            w.Tri(i0, i2, i1);
            w.Tri(i0, i3, i2);
        }
    }
}

void ToolMeshKit::Sphere(Mesh& m, const Mat4& at, const Vec3& r, int seg) {
    Writer w(m, at);
    const int rings = std::max(4, seg / 2);
    const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    for (int j = 0; j <= rings; ++j) {
        const float b = kPi * float(j) / float(rings) - kPi / 2;
        for (int i = 0; i <= seg; ++i) {
            const float a = 2 * kPi * float(i) / float(seg);
            const Vec3 unit(std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a));
            // Dividing by the radii gives the true normal of an ellipsoid, which leans towards its
            // flatter axis; no radius may be zero.
            w.Vertex(unit * r, glm::normalize(unit / r), Vec2(float(i) / float(seg), float(j) / float(rings)));
        }
    }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < seg; ++i) {
            const std::uint32_t a = first + std::uint32_t(j * (seg + 1) + i), b = a + std::uint32_t(seg + 1);
            w.Tri(a, b, a + 1);
            w.Tri(a + 1, b, b + 1);
        }
}

// The major radius reaches the middle of the tube, so the outer edge lies at major + minor.
void ToolMeshKit::Torus(Mesh& m, const Mat4& at, float major, float minor, int seg, int ring) {
    Writer w(m, at);
    const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i <= seg; ++i) {
        const float a = 2 * kPi * float(i) / float(seg);
        const Vec3 dir(std::cos(a), 0, std::sin(a));
        for (int j = 0; j <= ring; ++j) {
            const float b = 2 * kPi * float(j) / float(ring);
            const Vec3 n = dir * std::cos(b) + Vec3(0, std::sin(b), 0);
            w.Vertex(dir * major + n * minor, n);
        }
    }
    for (int i = 0; i < seg; ++i)
        for (int j = 0; j < ring; ++j) {
            const std::uint32_t a = first + std::uint32_t(i * (ring + 1) + j), b = a + std::uint32_t(ring + 1);
            w.Tri(a, a + 1, b);
            w.Tri(b, a + 1, b + 1);
        }
}

// Needs a positive depth, because the sign of z tells the front face from the back, and no
// repeated neighbouring corners, because each edge is normalised.
void ToolMeshKit::Extrude(Mesh& m, const Mat4& at, const std::vector<Vec2>& outline, float depth) {
    if (outline.size() < 3) return;
    Writer w(m, at);
    const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
    // The plain average of the corners, from which both faces are fanned; every edge must be
    // visible from it.
    Vec2 centre(0);
    for (const Vec2& p : outline) centre += p;
    centre /= float(outline.size());
    for (float z : {z0, z1}) {
        const Vec3 n(0, 0, z > 0 ? 1 : -1);
        const std::uint32_t c = w.Vertex(Vec3(centre, z), n);
        const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
        for (const Vec2& p : outline) w.Vertex(Vec3(p, z), n);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const std::uint32_t a = first + std::uint32_t(i), b = first + std::uint32_t((i + 1) % outline.size());
            if (z > 0) w.Tri(c, a, b);
            else w.Tri(c, b, a);
        }
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vec2 d = glm::normalize(b - a);
        // For a counter-clockwise outline this points outwards: a bottom edge running along +x
        // gets (0, -1). Each side has its own four vertices, so the edges stay sharp.
        const Vec3 n(d.y, -d.x, 0);
        const std::uint32_t i0 = w.Vertex(Vec3(a, z0), n), i1 = w.Vertex(Vec3(b, z0), n), i2 = w.Vertex(Vec3(b, z1), n),
                            i3 = w.Vertex(Vec3(a, z1), n);
        w.Tri(i0, i1, i2);
        w.Tri(i0, i2, i3);
    }
}
} // namespace atelier
