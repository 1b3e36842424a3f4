#pragma once
// On every strand of the patch while gluing. The first glue particle that hits the strand glues it:
// it is counted (Event_AddCoverFur, once however much glue follows), shows its drop of glue, its
// collider becomes a trigger (later glue passes on to the strands behind it) and the strand is held
// by a fixed joint to the nearest anchor of the wax strip, so it goes where the strip goes.
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/particles/ParticleCollisionListener.hpp"
#include "engine/scene/Component.hpp"

namespace atelier {
class Node;
class PhysicsWorld;
class StickyFacade;

class StickyFurCollider final : public Component, public ParticleCollisionListener {
public:
    StickyFurCollider(EventBus& bus, StickyFacade& facade, PhysicsWorld& physics)
        : m_bus(bus), m_facade(facade), m_physics(physics) {}

    Observable<bool> m_added{false};

    // Glues the strand as a particle would (the 97 % rule glues what is left).
    void M_AutoAdd();
    // The strand (the parent of the collider's node) goes, if it was glued.
    void M_Destroy();
    // The anchor a strand at `at` is jointed to: the nearest, the first of equals.
    static Node* NearestAnchor(const std::vector<Node*>& anchors, const Vec3& at);

    void OnParticleCollision(ParticleSystem& from, const ParticleHit& hit) override;

private:
    void M_stick();

    EventBus& m_bus;
    StickyFacade& m_facade;
    PhysicsWorld& m_physics;
};
} // namespace atelier
