/*
 * Captures a box or sphere collider as a world-space volume that can be tested against points and
 * segments. Of fills the fields for one of the two shapes plus world bounds, and m_box tells
 * Contains and Intersect which to read. The volume is a snapshot: if the node moves, it must be
 * built again. Both tests count the surface as inside, so a segment starting on it reports no hit.
 */
#include "engine/particles/ColliderVolume.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Node.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace atelier {
std::optional<ColliderVolume> ColliderVolume::Of(const Collider& collider) {
    const Mat4& m = collider.GetNode().LocalToWorld();
    ColliderVolume v;
    switch (collider.Kind()) {
    case ColliderKind::Box: {
        const auto& box = static_cast<const BoxCollider&>(collider);
        const Mat4 boxToWorld = m * glm::translate(Mat4(1), box.Center());
        v.m_box = true;
        // A negative size would give negative half extents, which no point could satisfy.
        v.m_half = glm::abs(box.Size()) * 0.5f;
        v.m_worldToBox = glm::inverse(boxToWorld);
        // The inverse transpose keeps normals perpendicular to their faces under uneven scale,
        // where the plain matrix would tilt them.
        v.m_normalToWorld = glm::transpose(Mat3(v.m_worldToBox));
        const Vec3 c(boxToWorld[3]);
        const Mat3 lin(boxToWorld);
        // Adds the reach of all three box axes along each world axis. A box of half size 1 turned
        // 45 degrees about z reaches 0.707 + 0.707 = 1.414 in x.
        const Vec3 ext = glm::abs(lin[0]) * v.m_half.x + glm::abs(lin[1]) * v.m_half.y + glm::abs(lin[2]) * v.m_half.z;
        v.m_min = c - ext;
        v.m_max = c + ext;
        return v;
    }
    case ColliderKind::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        const Vec3 s = glm::abs(collider.GetNode().LossyScale());
        v.m_box = false;
        v.m_centre = Vec3(m * Vec4(sphere.Center(), 1));
        // The largest axis scale keeps the shape a sphere: radius 0.5 under scale (1, 2, 1)
        // becomes 1.
        v.m_radius = std::abs(sphere.Radius()) * std::max({s.x, s.y, s.z});
        v.m_min = v.m_centre - Vec3(v.m_radius);
        v.m_max = v.m_centre + Vec3(v.m_radius);
        return v;
    }
    case ColliderKind::Mesh: break;
    }
    return std::nullopt;
}

bool ColliderVolume::Contains(const Vec3& world) const {
    if (!m_box) {
        const Vec3 d = world - m_centre;
        return glm::dot(d, d) <= m_radius * m_radius;
    }
    const Vec3 p(m_worldToBox * Vec4(world, 1));
    return std::abs(p.x) <= m_half.x && std::abs(p.y) <= m_half.y && std::abs(p.z) <= m_half.z;
}

std::optional<ColliderVolume::SegmentHit> ColliderVolume::Intersect(const Vec3& from, const Vec3& to) const {
    if (!m_box) {
        const Vec3 d = to - from;
        const Vec3 f = from - m_centre;
        const float a = glm::dot(d, d);
        const float c = glm::dot(f, f) - m_radius * m_radius;
        if (a <= 0 || c <= 0) return std::nullopt; // no motion, or starting inside
        const float b = glm::dot(f, d);
        // Solves a*t*t + 2*b*t + c = 0 for the nearer root. From (-3, 0, 0) to (1, 0, 0) against a
        // unit sphere at the origin, a = 16, b = -12, c = 8 and disc = 16, so t = (12 - 4) / 16 =
        // 0.5, the point (-1, 0, 0). With b >= 0 the segment is not approaching the centre.
        const float disc = b * b - a * c;
        if (b >= 0 || disc < 0) return std::nullopt;
        const float t = (-b - std::sqrt(disc)) / a;
        if (t < 0 || t > 1) return std::nullopt;
        SegmentHit hit;
        hit.fraction = t;
        hit.point = from + d * t;
        hit.normal = glm::normalize(hit.point - m_centre);
        return hit;
    }
    // Slab test in the box's frame; the segment parameter survives the affine map.
    const Vec3 a(m_worldToBox * Vec4(from, 1));
    const Vec3 b(m_worldToBox * Vec4(to, 1));
    const Vec3 d = b - a;
    float tEnter = 0, tExit = 1;
    int axis = -1;
    float sign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (a[i] < -m_half[i] || a[i] > m_half[i]) inside = false;
        // Parallel to this pair of faces: dividing by d[i] would be meaningless, and a start
        // outside them can never get in.
        if (std::abs(d[i]) < 1e-12f) {
            if (a[i] < -m_half[i] || a[i] > m_half[i]) return std::nullopt;
            continue;
        }
        float t0 = (-m_half[i] - a[i]) / d[i];
        float t1 = (m_half[i] - a[i]) / d[i];
        float s = -1; // entering through the -half face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // The segment is in the box only once it has entered all three slabs, so the latest entry
        // names the face hit and the earliest exit ends the overlap.
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
            sign = s;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return std::nullopt;
    }
    if (inside || axis < 0) return std::nullopt;
    Vec3 n(0);
    n[axis] = sign;
    SegmentHit hit;
    hit.fraction = tEnter;
    // Interpolated between the world endpoints, so the point needs no transform back from the
    // box's frame.
    hit.point = from + (to - from) * tEnter;
    hit.normal = glm::normalize(m_normalToWorld * n);
    return hit;
}
} // namespace atelier
