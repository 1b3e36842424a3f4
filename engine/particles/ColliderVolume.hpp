#pragma once
// The world-space volume of a box or sphere collider as of its node's current transform, for the
// particle queries that are cheaper done here than as one physics query per particle: point
// containment (trigger module) and the first crossing of a short segment (collision module).
// Matches the physics shapes: a box is oriented and scaled with its node, a sphere takes the
// largest axis of the node's scale.
#include "engine/core/Math.hpp"

#include <optional>

namespace atelier {
class Collider;

class ColliderVolume {
public:
    struct SegmentHit {
        float fraction = 0; // 0..1 along the segment
        Vec3 point{0};
        Vec3 normal{0, 1, 0}; // world, unit, facing the segment's start
    };

    // Null for mesh colliders (no closed form; the physics world answers for them).
    static std::optional<ColliderVolume> Of(const Collider& collider);

    bool Contains(const Vec3& world) const;
    // First entry of the segment from `from` to `to` into the volume; none when `from` is inside.
    std::optional<SegmentHit> Intersect(const Vec3& from, const Vec3& to) const;
    // World axis-aligned bounds.
    const Vec3& Min() const { return m_min; }
    const Vec3& Max() const { return m_max; }

private:
    bool m_box = true;
    Mat4 m_worldToBox{1}; // box: world to the box's unit frame (centre at 0, half extents m_half)
    Mat3 m_normalToWorld{1};
    Vec3 m_half{0.5f};
    Vec3 m_centre{0}; // sphere
    float m_radius = 0;
    Vec3 m_min{0}, m_max{0};
};
} // namespace atelier
