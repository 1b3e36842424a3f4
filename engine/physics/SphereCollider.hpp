#pragma once
// A sphere in the node's space; a non-uniform scale uses the largest axis. Without an explicit
// radius it encloses half the largest extent of the node's renderer mesh when it wakes.
#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"

namespace atelier {
class SphereCollider : public Collider {
public:
    explicit SphereCollider(PhysicsWorld& world) : Collider(world) {}
    SphereCollider(PhysicsWorld& world, float radius, const Vec3& center = Vec3(0));

    ColliderKind Kind() const override { return ColliderKind::Sphere; }
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    const Vec3& Center() const { return m_center; }
    void SetCenter(const Vec3& center);

protected:
    void FitToRenderer() override;

private:
    float m_radius = 0.5f;
    Vec3 m_center{0};
    bool m_radiusSet = false;
};
} // namespace atelier
