#pragma once
// How the components on a particle system's node hear that its particles reached the colliders of
// its trigger module. Called after the system's step, at most once per kind and step, with every
// event of that step; the same liveness checks as for collision messages apply.
#include "engine/core/Math.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace atelier {
class Collider;
class ParticleSystem;

struct ParticleTriggerEvent {
    std::size_t colliderIndex = 0; // slot in the trigger module
    Collider* collider = nullptr;
    Vec3 position{0}; // the particle's world position
    std::uint32_t particleId = 0;
};

class ParticleTriggerListener {
public:
    virtual ~ParticleTriggerListener() = default;
    // Particles that came inside a trigger collider in this step.
    virtual void OnParticleTriggerEnter(ParticleSystem& /*from*/, std::span<const ParticleTriggerEvent> /*events*/) {}
    // Particles inside a trigger collider at the end of this step (those that just came in too).
    virtual void OnParticleTriggerInside(ParticleSystem& /*from*/, std::span<const ParticleTriggerEvent> /*events*/) {}
};
} // namespace atelier
