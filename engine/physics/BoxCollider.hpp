#pragma once
// An oriented box in the node's space. Without an explicit size it takes the bounds of the
// node's renderer mesh when it wakes (size 1 without a mesh).
#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"

namespace atelier {
class BoxCollider : public Collider {
public:
    explicit BoxCollider(PhysicsWorld& world) : Collider(world) {}
    BoxCollider(PhysicsWorld& world, const Vec3& size, const Vec3& center = Vec3(0));

    ColliderKind Kind() const override { return ColliderKind::Box; }
    const Vec3& Size() const { return m_size; }
    void SetSize(const Vec3& size);
    const Vec3& Center() const { return m_center; }
    void SetCenter(const Vec3& center);

protected:
    void FitToRenderer() override;

private:
    Vec3 m_size{1};
    Vec3 m_center{0};
    bool m_sizeSet = false;
};
} // namespace atelier
