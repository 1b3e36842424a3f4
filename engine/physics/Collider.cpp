/*
 * Ties a collider to its physics world: enabling registers it, while disabling or destroying takes
 * it out. The world's life token guards each use of the world pointer, since a collider may
 * outlive its world.
 */
#include "engine/physics/Collider.hpp"

#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace atelier {

Collider::Collider(PhysicsWorld& world) : m_world(&world), m_worldLife(world.LifeToken()) {}

Collider::~Collider() { Leave(); }

void Collider::SetTrigger(bool trigger) {
    if (m_trigger == trigger) return;
    m_trigger = trigger;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return (m_rec && m_rec->owner) ? m_rec->owner->component : nullptr; }

PhysicsWorld* Collider::World() const { return m_worldLife.expired() ? nullptr : m_world; }

void Collider::Awake() { FitToRenderer(); }

void Collider::OnEnable() {
    if (!m_rec && !m_worldLife.expired()) m_rec = m_world->Impl().AddCollider(*this);
}

void Collider::OnDisable() { Leave(); }
void Collider::OnDestroy() { Leave(); }

void Collider::ShapeChanged() {
    // An unregistered collider has no record to mark.
    if (m_rec) m_rec->shapeDirty = true;
}

// May run several times, for example on disable and again in the destructor; the cleared record
// makes repeats harmless.
void Collider::Leave() {
    if (!m_rec) return;
    if (!m_worldLife.expired()) m_world->Impl().RemoveCollider(m_rec);
    m_rec = nullptr;
}
} // namespace atelier
