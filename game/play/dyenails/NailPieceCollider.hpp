#pragma once
// On every piece of the old nail: a kinematic body with a convex collider that stays put until the
// spinning drill's band (a collider on the ColliderObj layer) touches the piece's trigger; then it
// breaks off, flicked up and sideways, and falls. Every physics step of the contact resets the
// flick and asks for a heavy buzz 0.2 s later, but the piece counts as broken once.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/physics/PhysicsListener.hpp"
#include "engine/scene/Component.hpp"

namespace atelier {
class DyeNailsFacade;
class EventBus;
class PhysicsWorld;
class Random;
class Rigidbody;
class SequenceScheduler;

class NailPieceCollider final : public Component, public PhysicsListener {
public:
    static constexpr float Drag = 10.0f;
    static constexpr float FlickScale = 0.2f;
    static constexpr float VibrationDelay = 0.2f;
    // The trigger reaches this far above and below the piece's mesh, so a band gliding just over
    // the nail still catches it (but no further sideways, so each piece is trimmed on its own).
    static constexpr float TriggerMargin = 0.0025f;
    // Along the nail (uv v), the stretch whose width the trigger takes.
    static constexpr float BodyFrom = 0.2f, BodyTo = 0.8f;

    struct Services {
        PhysicsWorld& physics;
        SequenceScheduler& scheduler;
        EventBus& bus;
        Random& random;
        DyeNailsFacade& facade;
        int colliderObjLayer;
    };
    explicit NailPieceCollider(Services services);

    Observable<bool> Breaked{false};
    // (±1, 2, ±1), drawn when the piece starts.
    const Vec3& FallVelocity() const { return m_fall; }
    Rigidbody* Body() const { return m_body; }

    void Start() override;
    void OnTriggerEnter(Collider& other) override { M_touch(other); }
    void OnTriggerStay(Collider& other) override { M_touch(other); }

private:
    void M_touch(Collider& other);
    Sequence VibrateIE();

    Services m_s;
    Rigidbody* m_body = nullptr;
    Vec3 m_fall{0, 2, 0};
    DisposableBag m_subscriptions;
};
} // namespace atelier
