#pragma once
// On every strand of the patch while gluing. The first glue particle that hits the strand glues it:
// it is counted (Event_AddCoverFur, once however much glue follows), shows its drop of glue, its
// collider becomes a trigger (later glue passes on to the strands behind it) and the strand is held
// fixed to the nearest anchor of the wax strip, at the pose it had relative to it when glued, so it
// goes where the strip goes. The hold is kept in the scene (after the animation has moved the
// strip, every frame) rather than by a physics joint: a patch of jointed bodies cost the solver
// several milliseconds a frame for a hold that never gives.
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/particles/ParticleCollisionListener.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <memory>
#include <vector>

namespace atelier {
class Node;
class StickyFacade;

class StickyFurCollider final : public Component, public ParticleCollisionListener {
public:
    StickyFurCollider(EventBus& bus, StickyFacade& facade) : m_bus(bus), m_facade(facade) {}

    Observable<bool> m_added{false};

    // Glues the strand as a particle would (the 97 % rule glues what is left).
    void M_AutoAdd();
    // The strand (the parent of the collider's node) goes, if it was glued.
    void M_Destroy();
    // The anchor a strand at `at` is jointed to: the nearest, the first of equals.
    static Node* NearestAnchor(const std::vector<Node*>& anchors, const Vec3& at);

    // The anchor the strand is held to (null while it is not glued, or once the strip is gone).
    Node* HeldBy() const { return m_anchorLife.expired() ? nullptr : m_anchor; }

    void OnParticleCollision(ParticleSystem& from, const ParticleHit& hit) override;
    void LateUpdate(float dt) override;

private:
    void M_stick();

    Node* m_anchor = nullptr;
    std::weak_ptr<const void> m_anchorLife;
    Vec3 m_holdPosition{0}; // the strand's origin in the anchor's space
    Quat m_holdRotation{1, 0, 0, 0};

    EventBus& m_bus;
    StickyFacade& m_facade;
};
} // namespace atelier
