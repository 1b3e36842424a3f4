#pragma once
// The settings records of a particle system, one per module, as plain data the author fills in
// (ps.Main().startSpeed = ParticleFloat::Between(1, 2)). ParticleSystem reads them every step, so a
// change takes effect at once, also while playing.
#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"

#include <cstdint>
#include <vector>

namespace atelier {
class Random;

// A float that is either a constant or drawn uniformly from [min, max] per particle.
struct ParticleFloat {
    float min = 0;
    float max = 0;
    constexpr ParticleFloat() = default;
    constexpr ParticleFloat(float constant) : min(constant), max(constant) {} // implicit, so a constant reads as one
    static constexpr ParticleFloat Between(float a, float b) {
        ParticleFloat f;
        f.min = a;
        f.max = b;
        return f;
    }
    bool IsConstant() const { return min == max; }
    float Evaluate(Random& rng) const;
};

// A colour that is either a constant or a random blend between two colours per particle.
struct ParticleColor {
    Color a{1, 1, 1, 1};
    Color b{1, 1, 1, 1};
    bool random = false;
    constexpr ParticleColor() = default;
    constexpr ParticleColor(const Color& constant) : a(constant), b(constant) {} // implicit, as above
    static constexpr ParticleColor Between(const Color& first, const Color& second) {
        ParticleColor c;
        c.a = first;
        c.b = second;
        c.random = true;
        return c;
    }
    Color Evaluate(Random& rng) const;
};

// Local: particles live in the emitter's space and move with it. World: once emitted they stay
// where they are when the emitter moves.
enum class ParticleSimulationSpace { Local, World };

struct ParticleMainModule {
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true; // plays when the component starts and whenever it is enabled again
    ParticleFloat startLifetime{5.0f};
    ParticleFloat startSpeed{5.0f};
    ParticleFloat startSize{1.0f};
    ParticleFloat startRotation{0.0f}; // degrees about the view axis
    ParticleFloat rotationSpeed{0.0f}; // degrees per second
    ParticleColor startColor{};
    float gravityModifier = 0.0f; // share of the physics world's gravity (-9.81 y without a world)
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart
// (cycles 0 = repeat for the whole cycle).
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType { Cone, Sphere, Box };

// Where particles start and which way they fly, in the emitter's space (+z is forward).
struct ParticleShapeModule {
    bool enabled = true; // off: every particle starts at the origin flying along +z
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25.0f; // cone: degrees between the axis and the outermost direction, 0..90
    float radius = 1.0f; // cone: base disc; sphere: radius
    // Share of the radius that emits, from the rim inwards: 1 = the whole volume, 0 = the rim/shell.
    float radiusThickness = 1.0f;
    Vec3 boxSize{1.0f}; // box: full extents; particles fly along +z
    float randomizeDirection = 0.0f; // 0..1 blend towards a random direction
    Vec3 position{0.0f}; // the shape's offset and turn in the emitter's space
    Quat rotation{1, 0, 0, 0};
};

// Two-point gradient, multiplied into the start colour over a particle's life.
struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start{1, 1, 1, 1};
    Color end{1, 1, 1, 1};
};

// Two-point multiplier of the start size over a particle's life.
struct ParticleSizeOverLifetime {
    bool enabled = false;
    float start = 1.0f;
    float end = 1.0f;
};

// Particles collide with the (non-trigger) colliders on the layers of `collidesWith`. Each particle
// reports its hit of a collider once, to that collider's ParticleCollisionListener components.
struct ParticleCollisionModule {
    bool enabled = false;
    std::uint32_t collidesWith = kAllLayers;
    float bounce = 1.0f;       // share of the speed into the surface that comes back out
    float dampen = 0.0f;       // share of the speed lost at each hit, 0..1
    float lifetimeLoss = 0.0f; // share of its lifetime a particle loses at each hit, 0..1
    bool killOnCollision = false;
    float minKillSpeed = 0.0f; // particles slower than this after a hit die
    bool sendCollisionMessages = true;
};
} // namespace atelier
