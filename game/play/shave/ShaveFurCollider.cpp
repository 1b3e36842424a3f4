/*
 * Each strand passes once from solid to foamed to removed: M_AutoAdd sets m_added, and the razor
 * callback ignores a strand until that flag is set.
 */
#include "game/play/shave/ShaveFurCollider.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/types/events/Event_AddCoverFur.hpp"

namespace atelier {
void ShaveFurCollider::M_AutoAdd() {
    if (m_added.Value()) return;
    m_added = true;
    if (Collider* c = GetNode().GetComponent<Collider>()) c->SetTrigger(true);
    if (Node* strand = GetNode().Parent()) ShowStrandCover(*strand, true);
    m_bus.Publish(Event_AddCoverFur{});
}

void ShaveFurCollider::M_Destroy() {
    Node* strand = GetNode().Parent();
    // The pending check keeps a second razor contact, such as a stay right after the enter, from
    // destroying the strand twice.
    if (strand && !strand->IsDestroyPending()) strand->GetScene().Destroy(*strand);
}

void ShaveFurCollider::OnParticleCollision(ParticleSystem&, const ParticleHit&) { M_AutoAdd(); }

void ShaveFurCollider::OnTriggerEnter(Collider& other) {
    if (!m_added.Value() || other.GetNode().Layer() != m_razorLayer) return;
    M_Destroy();
}
} // namespace atelier
