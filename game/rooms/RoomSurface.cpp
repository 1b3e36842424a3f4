#include "game/rooms/RoomSurface.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Node.hpp"
#include "game/rooms/RoomPhysics.hpp"

namespace atelier {
void RoomSurface::Start() {
    // Start, not Awake: a room may be instantiated at the scene root and moved under its parent
    // in the same frame.
    if (m_collider) return;
    auto* physics = GetNode().GetComponentInParent<RoomPhysics>();
    if (!physics) return; // a preview or a test without physics
    m_collider = &GetNode().AddComponent<BoxCollider>(physics->World(), m_size, m_center);
}
} // namespace atelier
