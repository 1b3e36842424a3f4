#pragma once
// How components hear about contacts, triggers and broken joints.
//
// A component that also derives from PhysicsListener receives the callbacks for the colliders on
// its node and, when those colliders move with a rigid body on another node, on the body's node
// too (the collider's node first). Only components that are active and enabled are called.
//
//   class GemView : public Component, public PhysicsListener {
//       void OnCollisionEnter(const Collision& c) override { ... c.collider->GetNode().Layer() ... }
//   };
//
// Delivery happens in PhysicsWorld::Step, after all fixed sub-steps of the frame ran and the bodies
// wrote their poses to their nodes, on the main thread. Events are collected first and then handed
// out one by one; before every single call the receiver, both colliders (and the joint) are checked
// to be still alive, so a handler may destroy its own node, the other object, or disable colliders
// (DestroyImmediate included). Enter and Stay are skipped once either collider was disabled in the
// meantime; an Exit is still delivered while both colliders exist. Disabling a collider ends its
// contacts with an Exit at the next step; a destroyed collider gets no further calls and is not
// reported to the other side.
//
// Triggers report only when at least one side moves with a rigid body (kinematic ones count);
// collisions only when at least one side is a non-kinematic rigid body.
#include "engine/physics/Collision.hpp"

namespace atelier {
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // Sent to the joint's node once, in the step after the joint broke; the joint is already out
    // of the simulation and its component is queued for destruction.
    virtual void OnJointBreak(const JointBreak& /*info*/) {}
};
} // namespace atelier
