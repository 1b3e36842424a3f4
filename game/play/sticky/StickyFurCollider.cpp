/*
 * Fixes a strand of hair to the wax strip once glue reaches it. Gluing raises the added flag,
 * picks the nearest anchor and stores the strand's pose in that anchor's space; the late update
 * then rebuilds the world pose from the stored one. The hold lapses when the anchor's life token
 * expires.
 */
#include "game/play/sticky/StickyFurCollider.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/play/sticky/StickyFacade.hpp"
#include "game/types/events/Event_AddCoverFur.hpp"

#include <limits>

namespace atelier {
Node* StickyFurCollider::NearestAnchor(const std::vector<Node*>& anchors, const Vec3& at) {
    Node* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (Node* a : anchors) {
        const float d = glm::distance(a->Position(), at);
        if (d < bestD) { // strictly nearer: the first of equals stays
            bestD = d;
            best = a;
        }
    }
    return best;
}

void StickyFurCollider::M_AutoAdd() {
    if (m_added.Value()) return;
    m_added = true;
    Collider* collider = GetNode().GetComponent<Collider>();
    if (collider) collider->SetTrigger(true);
    if (Node* strand = GetNode().Parent()) ShowStrandCover(*strand, true);
    // The flag is already up here, so a strand glued while the strip has no live anchors is still
    // counted but stays unheld.
    M_stick();
    m_bus.Publish(Event_AddCoverFur{});
}

void StickyFurCollider::M_stick() {
    Node* strand = GetNode().Parent();
    if (!strand || HeldBy()) return;
    Node* anchor = NearestAnchor(m_facade.Glues(), GetNode().Position());
    if (!anchor) return;
    m_anchor = anchor;
    m_anchorLife = anchor->LifeToken();
    // Storing the pose relative to the anchor means the first late update puts the strand back
    // exactly where it was, without a jump.
    m_holdPosition = anchor->InverseTransformPoint(strand->Position());
    m_holdRotation = glm::inverse(anchor->Rotation()) * strand->Rotation();
}

void StickyFurCollider::LateUpdate(float) {
    Node* anchor = HeldBy();
    Node* strand = GetNode().Parent();
    if (!anchor || !strand) return;
    strand->SetPosition(anchor->TransformPoint(m_holdPosition));
    strand->SetRotation(anchor->Rotation() * m_holdRotation);
}

void StickyFurCollider::M_Destroy() {
    if (!m_added.Value()) return;
    Node* strand = GetNode().Parent();
    // The pending check keeps a strand from being handed to the scene for destruction twice.
    if (strand && !strand->IsDestroyPending()) strand->GetScene().Destroy(*strand);
}

void StickyFurCollider::OnParticleCollision(ParticleSystem&, const ParticleHit&) { M_AutoAdd(); }
} // namespace atelier
