#pragma once
// Put on the parents of the rooms (shop, game room, runway): the rooms built under them get their
// surfaces' colliders in this physics world (see RoomSurface).
#include "engine/scene/Component.hpp"

namespace atelier {
class PhysicsWorld;

class RoomPhysics final : public Component {
public:
    explicit RoomPhysics(PhysicsWorld& world) : m_world(world) {}
    PhysicsWorld& World() const { return m_world; }

private:
    PhysicsWorld& m_world;
};
} // namespace atelier
