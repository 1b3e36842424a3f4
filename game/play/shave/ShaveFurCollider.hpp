#pragma once
// On every strand of the patch while shaving. The first foam particle that hits the strand
// foams it: it is counted (Event_AddCoverFur, once however much foam follows), shows its foam and
// its collider becomes a trigger, so the razor can now pass into it. The razor's collider (on the
// razor layer) entering a foamed strand removes the strand; so does the razor staying on a strand
// that its own cream has just foamed (it was inside before the strand could feel it). A strand
// without foam is solid and cannot be shaved.
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/particles/ParticleCollisionListener.hpp"
#include "engine/physics/PhysicsListener.hpp"
#include "engine/scene/Component.hpp"

namespace atelier {
class ShaveFurCollider final : public Component, public ParticleCollisionListener, public PhysicsListener {
public:
    ShaveFurCollider(EventBus& bus, int razorLayer) : m_bus(bus), m_razorLayer(razorLayer) {}

    Observable<bool> m_added{false};

    // Foams the strand as a particle would (the end of the step foams what is left).
    void M_AutoAdd();
    // The strand (the parent of the collider's node) goes.
    void M_Destroy();

    void OnParticleCollision(ParticleSystem& from, const ParticleHit& hit) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }

private:
    EventBus& m_bus;
    int m_razorLayer;
};
} // namespace atelier
