/*
 * Keeps the trigger colliders by slot, each as a raw pointer with its life token, so a destroyed
 * collider reads back as an empty slot.
 */
#include "engine/particles/ParticleTriggerModule.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/Node.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
// Both checks come before any change, so a throw leaves the slots as they were.
void ParticleTriggerModule::SetCollider(std::size_t index, Collider* collider) {
    if (index >= kMaxColliders)
        throw std::out_of_range(fmt::format("particles: trigger collider slot {} is past the last slot {}", index,
                                            kMaxColliders - 1));
    // Only shapes with a volume we can test a point against cheaply.
    if (collider && collider->Kind() == ColliderKind::Mesh)
        throw std::invalid_argument(fmt::format(
            "particles: trigger collider '{}' is a mesh collider; the trigger module takes boxes and spheres",
            collider->GetNode().Name()));
    // Gaps become empty slots: setting slot 5 of an empty list makes six.
    if (index >= m_slots.size()) m_slots.resize(index + 1);
    m_slots[index] = collider ? Slot{collider, collider->LifeToken()} : Slot{};
}

Collider* ParticleTriggerModule::GetCollider(std::size_t index) const {
    if (index >= m_slots.size()) return nullptr;
    const Slot& s = m_slots[index];
    // The token is checked so that callers do not receive a dangling pointer.
    return s.life.expired() ? nullptr : s.collider;
}
} // namespace atelier
