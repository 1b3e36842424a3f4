#pragma once
// The trigger module of a particle system: a list of box or sphere colliders (slots 0..31).
// Particles inside a listed collider's volume are reported to the system's
// ParticleTriggerListener components and can be killed as they come in. The colliders need not be
// triggers, nor on any particular layer; disabled ones and those on inactive nodes are skipped.
#include <cstddef>
#include <memory>
#include <vector>

namespace atelier {
class Collider;

class ParticleTriggerModule {
public:
    static constexpr std::size_t kMaxColliders = 32;

    bool enabled = false;
    bool killOnEnter = false;
    bool sendEnter = true;
    bool sendInside = false;

    // Puts a collider in a slot, growing the list; null empties the slot. Throws for a slot past
    // kMaxColliders or a collider that is neither a box nor a sphere.
    void SetCollider(std::size_t index, Collider* collider);
    // The collider in the slot, or null when the slot is empty or its collider is gone.
    Collider* GetCollider(std::size_t index) const;
    std::size_t ColliderCount() const { return m_slots.size(); }
    void ClearColliders() { m_slots.clear(); }

private:
    struct Slot {
        Collider* collider = nullptr;
        std::weak_ptr<const void> life;
    };
    std::vector<Slot> m_slots;
};
} // namespace atelier
