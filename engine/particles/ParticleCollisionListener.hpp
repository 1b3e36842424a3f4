#pragma once
// How components hear that particles hit their collider.
//
// A component that also derives from ParticleCollisionListener receives OnParticleCollision for
// the colliders on its node and, when such a collider moves with a rigid body on another node, on
// the body's node too. Each particle reports its hit of a collider once, however long it keeps
// touching it.
//
//   class FurStrand : public Component, public ParticleCollisionListener {
//       void OnParticleCollision(ParticleSystem&, const ParticleHit& hit) override { ... }
//   };
//
// Hits are collected during the system's step and handed out after it. Before every call the
// system, the collider and the receiver are checked to be alive and not on their way out (the
// node or an ancestor pending destruction), so a handler may destroy its own node, the collider or
// the particle system (DestroyImmediate included); deliveries to what is gone are skipped.
#include "engine/core/Math.hpp"

#include <cstdint>

namespace atelier {
class Collider;
class ParticleSystem;

struct ParticleHit {
    Collider* collider = nullptr; // the collider that was hit
    Vec3 point{0};                // world space
    Vec3 normal{0, 1, 0};         // surface normal, facing the particle
    Vec3 velocity{0};             // the particle's world velocity before the hit
    std::uint32_t particleId = 0;
};

class ParticleCollisionListener {
public:
    virtual ~ParticleCollisionListener() = default;
    virtual void OnParticleCollision(ParticleSystem& from, const ParticleHit& hit) = 0;
};
} // namespace atelier
