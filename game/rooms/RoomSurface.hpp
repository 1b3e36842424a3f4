#pragma once
// A solid surface of a room (a table top, a drawer's floor, the runway) that loose objects of a
// step must come to rest on: gems poured on the necklace table, pieces of a trimmed nail. The
// templates are built without a physics world, so the surface only records its box; when the
// room starts under a node that carries RoomPhysics, the box collider is added with that world.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace atelier {
class BoxCollider;

class RoomSurface final : public Component {
public:
    RoomSurface(const Vec3& center, const Vec3& size) : m_center(center), m_size(size) {}

    const Vec3& Center() const { return m_center; }
    const Vec3& Size() const { return m_size; }
    // The collider once the room stands under a RoomPhysics, else null.
    BoxCollider* Collider() const { return m_collider; }

protected:
    void Start() override;

private:
    Vec3 m_center;
    Vec3 m_size;
    BoxCollider* m_collider = nullptr;
};
} // namespace atelier
