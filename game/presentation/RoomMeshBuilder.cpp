/*
 * Turns simple solids into one growing triangle mesh. Each shape works out points and normals in
 * its own space, passes them through M_vertex, which applies the current transform and returns an
 * index, and joins the indices with M_triangle. Shapes that need a hard edge add the same point
 * again with another normal; smooth ones share it. Take hands the mesh over and starts an empty
 * one.
 */
#include "game/presentation/RoomMeshBuilder.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace atelier {
namespace {

// A vector too short to have a direction gives the fallback instead of a division by zero; a NaN
// length fails the comparison and ends there too.
Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-7f ? v / len : fallback;
}
} // namespace

void RoomMeshBuilder::SetTransform(const Mat4& transform) {
    m_transform = transform;
    // The inverse transpose keeps normals at right angles to stretched surfaces: with a scale of 2
    // along x, the normal (1, 1, 0) becomes (0.5, 1, 0), not (2, 1, 0). The transform must be
    // invertible, so no axis may be scaled to 0.
    m_normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    // A mirroring transform turns every triangle inside out; the winding follows it.
    m_flipped = glm::determinant(Mat3(transform)) < 0;
}

std::uint32_t RoomMeshBuilder::M_vertex(const Vec3& p, const Vec3& n, Color c) {
    m_mesh.positions.push_back(Vec3(m_transform * Vec4(p, 1)));
    m_mesh.normals.push_back(SafeNormalize(m_normalMatrix * n, Vec3(0, 1, 0)));
    m_mesh.colors.push_back(c);
    // The solids carry no texture coordinates, but this entry keeps uv as long as the other vertex
    // arrays, so one index fits all four.
    m_mesh.uv.push_back(Vec2(0));
    return static_cast<std::uint32_t>(m_mesh.positions.size() - 1);
}

void RoomMeshBuilder::M_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m_mesh.indices.push_back(a);
    // Swapping the last two corners undoes the turn a mirroring transform causes, so callers list
    // corners as if there were no mirror.
    m_mesh.indices.push_back(m_flipped ? c : b);
    m_mesh.indices.push_back(m_flipped ? b : c);
}

// a, b, c, d counter-clockwise seen from the front.
void RoomMeshBuilder::M_quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Color color) {
    const Vec3 n = SafeNormalize(glm::cross(b - a, c - a), Vec3(0, 1, 0));
    // Each quad gets four vertices of its own, so neighbouring faces share no normal and the edge
    // between them stays hard.
    const auto ia = M_vertex(a, n, color), ib = M_vertex(b, n, color), ic = M_vertex(c, n, color),
               id = M_vertex(d, n, color);
    M_triangle(ia, ib, ic);
    M_triangle(ia, ic, id);
}

void RoomMeshBuilder::Box(const Vec3& center, const Vec3& size, Color color, bool bottom) {
    const Vec3 h = size * 0.5f;
    const Vec3 p[8] = {center + Vec3(-h.x, -h.y, -h.z), center + Vec3(h.x, -h.y, -h.z),
                       center + Vec3(h.x, h.y, -h.z),   center + Vec3(-h.x, h.y, -h.z),
                       center + Vec3(-h.x, -h.y, h.z),  center + Vec3(h.x, -h.y, h.z),
                       center + Vec3(h.x, h.y, h.z),    center + Vec3(-h.x, h.y, h.z)};
    M_quad(p[1], p[0], p[3], p[2], color); // -z
    M_quad(p[4], p[5], p[6], p[7], color); // +z
    M_quad(p[0], p[4], p[7], p[3], color); // -x
    M_quad(p[5], p[1], p[2], p[6], color); // +x
    M_quad(p[3], p[7], p[6], p[2], color); // +y
    if (bottom) M_quad(p[0], p[1], p[5], p[4], color); // -y
}

void RoomMeshBuilder::RoundedBox(const Vec3& center, const Vec3& size, float radius, Color color, int cornerSegments) {
    const Vec3 h = size * 0.5f;
    // Beyond half the shorter side the corner arcs would overlap: for a 2 by 1 top, a radius of
    // 0.8 becomes 0.5.
    radius = std::min(radius, std::min(h.x, h.z));
    // The outline of the top, counter-clockwise seen from above (+y).
    std::vector<Vec2> outline;
    const Vec2 corners[4] = {{h.x - radius, h.z - radius}, {-(h.x - radius), h.z - radius},
                             {-(h.x - radius), -(h.z - radius)}, {h.x - radius, -(h.z - radius)}};
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= cornerSegments; ++s) {
            // c counts quarter turns: with four segments, corner 1 at step 2 gives 1.5 quarters,
            // or 135 degrees. cornerSegments must be at least 1, since it divides here.
            const float a = (c + static_cast<float>(s) / cornerSegments) * kPi * 0.5f;
            outline.push_back(corners[c] + radius * Vec2(std::cos(a), std::sin(a)));
        }
    const float y0 = center.y - h.y, y1 = center.y + h.y;
    const std::size_t n = outline.size();
    // Sides: smooth around the corners.
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        // The point minus its nearest point on the inner rectangle leaves the direction out from
        // the corner's centre. Both ends of a straight side get the same direction, so it shades
        // flat. The tiny offset keeps normalize from dividing by zero at radius 0.
        const Vec2 ea = glm::normalize(a - Vec2(glm::clamp(a.x, -(h.x - radius), h.x - radius),
                                                glm::clamp(a.y, -(h.z - radius), h.z - radius)) + Vec2(1e-6f));
        const Vec2 eb = glm::normalize(b - Vec2(glm::clamp(b.x, -(h.x - radius), h.x - radius),
                                                glm::clamp(b.y, -(h.z - radius), h.z - radius)) + Vec2(1e-6f));
        const auto i0 = M_vertex(center + Vec3(a.x, -h.y, a.y) , Vec3(ea.x, 0, ea.y), color);
        const auto i1 = M_vertex(center + Vec3(b.x, -h.y, b.y), Vec3(eb.x, 0, eb.y), color);
        const auto i2 = M_vertex(center + Vec3(b.x, h.y, b.y), Vec3(eb.x, 0, eb.y), color);
        const auto i3 = M_vertex(center + Vec3(a.x, h.y, a.y), Vec3(ea.x, 0, ea.y), color);
        // Seen from outside, a → b runs clockwise around +y, so the quad is (b, a, top a, top b).
        M_triangle(i1, i0, i3);
        M_triangle(i1, i3, i2);
    }
    // Top and bottom fans.
    const auto top = M_vertex(Vec3(center.x, y1, center.z), Vec3(0, 1, 0), color);
    const auto bot = M_vertex(Vec3(center.x, y0, center.z), Vec3(0, -1, 0), color);
    std::vector<std::uint32_t> ti(n), bi(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The rim is added again with vertical normals, so the caps stay flat and meet the smooth
        // sides in a hard edge.
        ti[i] = M_vertex(center + Vec3(outline[i].x, h.y, outline[i].y), Vec3(0, 1, 0), color);
        bi[i] = M_vertex(center + Vec3(outline[i].x, -h.y, outline[i].y), Vec3(0, -1, 0), color);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        M_triangle(top, ti[j], ti[i]);
        M_triangle(bot, bi[i], bi[j]);
    }
}

void RoomMeshBuilder::Lathe(const Vec3& base, const std::vector<Vec2>& profile, Color color, int segments) {
    if (profile.size() < 2) throw std::invalid_argument("rooms: a lathe needs two profile points");
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vec2 p0 = profile[k], p1 = profile[k + 1];
        // The outward normal of this band in the (radius, height) plane.
        const Vec2 t = p1 - p0;
        // A quarter turn of the profile's direction points outwards only if the profile runs
        // bottom to top: going up, (0, 1) gives (1, 0); a top running inwards, (-1, 0), gives (0,
        // 1).
        const Vec2 n2 = SafeNormalize(Vec3(t.y, -t.x, 0), Vec3(1, 0, 0));
        std::vector<std::uint32_t> lower, upper;
        // One step more than there are segments: the last column lies on the first, so s + 1 needs
        // no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / segments;
            const Vec3 dir(std::cos(a), 0, -std::sin(a));
            const Vec3 n = dir * n2.x + Vec3(0, n2.y, 0);
            lower.push_back(M_vertex(base + dir * p0.x + Vec3(0, p0.y, 0), n, color));
            upper.push_back(M_vertex(base + dir * p1.x + Vec3(0, p1.y, 0), n, color));
        }
        for (int s = 0; s < segments; ++s) {
            // dir turns counter-clockwise seen from above, so (lower s, lower s+1, upper s+1)
            // faces outwards for a profile going up.
            M_triangle(lower[s], lower[s + 1], upper[s + 1]);
            M_triangle(lower[s], upper[s + 1], upper[s]);
        }
    }
}

void RoomMeshBuilder::Cylinder(const Vec3& base, float radius, float height, Color color, int segments) {
    // Three bands: the underside out from the axis, the wall, and the top back to the axis. Lathe
    // gives each band its own vertices, so both rims stay sharp.
    Lathe(base, {{0, 0}, {radius, 0}, {radius, height}, {0, height}}, color, segments);
}

void RoomMeshBuilder::Sphere(const Vec3& center, const Vec3& radii, Color color, int rings, int segments) {
    std::vector<std::uint32_t> idx;
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * static_cast<float>(r) / rings;
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / segments;
            const Vec3 unit(std::sin(theta) * std::cos(phi), -std::cos(theta), -std::sin(theta) * std::sin(phi));
            // Dividing by the radii gives an ellipsoid's true normal: with radii (2, 1, 1), the
            // unit point (0.71, 0.71, 0) gives (0.35, 0.71, 0) before normalising. No radius may
            // be 0.
            idx.push_back(M_vertex(center + unit * radii, unit / radii, color));
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = idx[r * row + s], b = idx[r * row + s + 1], c = idx[(r + 1) * row + s + 1],
                       d = idx[(r + 1) * row + s];
            M_triangle(a, b, c);
            M_triangle(a, c, d);
        }
}

void RoomMeshBuilder::Torus(const Vec3& center, float major, float minor, Color color, int segments, int sides) {
    std::vector<std::uint32_t> idx;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / segments;
        const Vec3 ring(std::cos(a), std::sin(a), 0);
        for (int k = 0; k <= sides; ++k) {
            const float b = 2 * kPi * static_cast<float>(k) / sides;
            // n turns around the tube between the outward ring direction and the z axis, and
            // serves both as the normal and as the offset from the tube's middle.
            const Vec3 n = ring * std::cos(b) + Vec3(0, 0, -std::sin(b));
            idx.push_back(M_vertex(center + ring * major + n * minor, n, color));
        }
    }
    const int row = sides + 1;
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < sides; ++k) {
            const auto a = idx[s * row + k], b = idx[(s + 1) * row + k], c = idx[(s + 1) * row + k + 1],
                       d = idx[s * row + k + 1];
            M_triangle(a, d, c);
            M_triangle(a, c, b);
        }
}

void RoomMeshBuilder::Rod(const Vec3& a, const Vec3& b, float radius, Color color, int segments) {
    const Vec3 axis = b - a;
    const float length = glm::length(axis);
    if (length < 1e-6f) return;
    const Vec3 d = axis / length;
    // The helper axis must not be parallel to the rod, or the cross product vanishes. An upright
    // rod, d = (0, 1, 0), takes x and gets side (0, 0, -1) and other (1, 0, 0).
    const Vec3 side = SafeNormalize(glm::cross(d, std::abs(d.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)), Vec3(1, 0, 0));
    const Vec3 other = glm::cross(side, d);
    std::vector<std::uint32_t> lo, hi;
    for (int s = 0; s <= segments; ++s) {
        const float t = 2 * kPi * static_cast<float>(s) / segments;
        const Vec3 n = side * std::cos(t) + other * std::sin(t);
        lo.push_back(M_vertex(a + n * radius, n, color));
        hi.push_back(M_vertex(b + n * radius, n, color));
    }
    for (int s = 0; s < segments; ++s) {
        M_triangle(lo[s], hi[s], hi[s + 1]);
        M_triangle(lo[s], hi[s + 1], lo[s + 1]);
    }
    // Small end caps, in case an end shows.
    const auto ca = M_vertex(a, -d, color), cb = M_vertex(b, d, color);
    std::vector<std::uint32_t> ra, rb;
    for (int s = 0; s <= segments; ++s) {
        const float t = 2 * kPi * static_cast<float>(s) / segments;
        const Vec3 n = side * std::cos(t) + other * std::sin(t);
        ra.push_back(M_vertex(a + n * radius, -d, color));
        rb.push_back(M_vertex(b + n * radius, d, color));
    }
    for (int s = 0; s < segments; ++s) {
        M_triangle(ca, ra[s], ra[s + 1]);
        M_triangle(cb, rb[s + 1], rb[s]);
    }
}

void RoomMeshBuilder::Sheet(int rows, int columns, const std::function<Vec3(int, int)>& point, const Vec3& front,
                            Color color) {
    // point runs once per grid place, row by row, and the stored results serve the neighbour
    // lookups below.
    std::vector<Vec3> p(static_cast<std::size_t>(rows * columns));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) p[i * columns + j] = point(i, j);
    // Clamping lets a border point stand in for its missing neighbour, so its slope comes from one
    // side only.
    const auto at = [&](int i, int j) {
        return p[std::clamp(i, 0, rows - 1) * columns + std::clamp(j, 0, columns - 1)];
    };
    std::vector<std::uint32_t> idx(p.size());
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            Vec3 n = glm::cross(at(i + 1, j) - at(i - 1, j), at(i, j + 1) - at(i, j - 1));
            n = SafeNormalize(n, front);
            if (glm::dot(n, front) < 0) n = -n;
            idx[i * columns + j] = M_vertex(at(i, j), n, color);
        }
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j + 1 < columns; ++j) {
            const auto a = idx[i * columns + j], b = idx[i * columns + j + 1], c = idx[(i + 1) * columns + j + 1],
                       d = idx[(i + 1) * columns + j];
            // The first triangle decides the winding of the whole cell. With points (j, i, 0) and
            // front (0, 0, -1), the face is (0, 0, 1), the dot product is negative and the corners
            // are listed the other way round. front is compared before the transform, so it
            // belongs to the sheet's own space.
            const Vec3 face = glm::cross(p[i * columns + j + 1] - p[i * columns + j], p[(i + 1) * columns + j + 1] - p[i * columns + j]);
            if (glm::dot(face, front) >= 0) {
                M_triangle(a, b, c);
                M_triangle(a, c, d);
            } else {
                M_triangle(a, c, b);
                M_triangle(a, d, c);
            }
        }
}

void RoomMeshBuilder::Panel(const Vec3& center, const Vec2& size, Color color) {
    const Vec3 h(size.x * 0.5f, size.y * 0.5f, 0);
    // Seen from -z, +x is on the left: counter-clockwise from the viewer's bottom left.
    M_quad(center + Vec3(h.x, -h.y, 0), center + Vec3(-h.x, -h.y, 0), center + Vec3(-h.x, h.y, 0),
           center + Vec3(h.x, h.y, 0), color);
}

std::shared_ptr<Mesh> RoomMeshBuilder::Take(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(m_mesh));
    mesh->name = std::move(name);
    mesh->Touch();
    m_mesh = Mesh{};
    // This clears the mirror flag as well; a transform meant for the next mesh must be set after
    // Take.
    ResetTransform();
    return mesh;
}
} // namespace atelier
