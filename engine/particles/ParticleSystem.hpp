#pragma once
// A particle system: emits particles from a shape on its node, moves them, lets them collide with
// the physics world and touch the colliders of its trigger module, and writes them every step into
// the draw list of the ParticleRenderer on its node (if there is one; without one it still
// simulates, collides and reports).
//
// The system advances in LateUpdate with the frame's scaled time, i.e. after game code moved its
// emitter in Update and after the physics step, so emission starts from where the emitter is this
// frame and collisions see this frame's colliders. Simulate(dt) does the same step by hand.
//
//   auto& foam = node.AddComponent<ParticleSystem>(physicsWorld, random);
//   foam.Main().startSpeed = ParticleFloat::Between(2, 3);
//   foam.Collision().enabled = true;
//   foam.Collision().collidesWith = LayerBit(furLayer);
//
// Play on awake happens when the component starts (before its first Update), so settings made
// right after AddComponent apply to the first particles. Randomness comes from the system's own
// generator, seeded at construction: a fixed seed repeats a run exactly.
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/particles/ColliderVolume.hpp"
#include "engine/particles/Particle.hpp"
#include "engine/particles/ParticleCollisionListener.hpp"
#include "engine/particles/ParticleModules.hpp"
#include "engine/particles/ParticleTriggerListener.hpp"
#include "engine/particles/ParticleTriggerModule.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace atelier {
class Collider;
class PhysicsWorld;

// What the last step did, for benchmarks and diagnostics.
struct ParticleStepStats {
    std::size_t emitted = 0;
    std::size_t alive = 0;      // after the step
    std::size_t moved = 0;      // particles whose step segment was tested for collisions
    std::size_t candidates = 0; // colliders near the particles this step
    std::size_t segmentTests = 0; // segment tests against box and sphere colliders
    std::size_t raycasts = 0;   // physics ray casts (mesh colliders only)
    std::size_t hits = 0;       // collisions this step
    std::size_t messages = 0;   // collision messages handed out
};

class ParticleSystem : public Component {
public:
    explicit ParticleSystem(std::uint64_t seed = 1);
    explicit ParticleSystem(Random& runRandom); // draws its own seed from the run's generator
    ParticleSystem(PhysicsWorld& world, std::uint64_t seed = 1);
    ParticleSystem(PhysicsWorld& world, Random& runRandom);
    ~ParticleSystem() override;

    ParticleMainModule& Main() { return m_main; }
    const ParticleMainModule& Main() const { return m_main; }
    ParticleEmissionModule& Emission() { return m_emission; }
    const ParticleEmissionModule& Emission() const { return m_emission; }
    ParticleShapeModule& Shape() { return m_shape; }
    const ParticleShapeModule& Shape() const { return m_shape; }
    ParticleColorOverLifetime& ColorOverLifetime() { return m_colorOverLifetime; }
    ParticleSizeOverLifetime& SizeOverLifetime() { return m_sizeOverLifetime; }
    ParticleCollisionModule& Collision() { return m_collision; }
    const ParticleCollisionModule& Collision() const { return m_collision; }
    ParticleTriggerModule& Trigger() { return m_trigger; }
    const ParticleTriggerModule& Trigger() const { return m_trigger; }

    // Emission rate over time; may change while playing. Throws for a negative or NaN rate.
    void SetEmissionRate(float perSecond);
    float EmissionRate() const { return m_emission.rateOverTime; }
    // A constant start colour for the particles emitted from now on.
    void SetStartColor(const Color& color) { m_main.startColor = ParticleColor(color); }

    // Starts emitting from the beginning of a cycle; does nothing while already emitting. Throws
    // for settings that cannot run (duration not above 0, negative max particles).
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle at once (emission goes on if playing).
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    bool IsEmitting() const { return m_emitting; }

    // Advances the simulation by dt seconds (LateUpdate calls this with the frame time).
    void Simulate(float dt);

    std::size_t ParticleCount() const { return m_particles.size(); }
    std::span<const Particle> Particles() const { return m_particles; }
    Vec3 WorldPosition(const Particle& p) const;
    // Seconds into the current emission cycle.
    float Time() const { return m_time; }
    const ParticleStepStats& LastStep() const { return m_stats; }
    PhysicsWorld* World() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;

private:
    // Colliders a particle has already reported to; held by life token, so a collider made later
    // at the same address is a new one.
    struct HitMemo {
        std::array<std::weak_ptr<const void>, 3> colliders;
        std::uint8_t next = 0;
        bool Has(const std::weak_ptr<const void>& life) const;
        void Add(std::weak_ptr<const void> life);
    };
    struct PendingHit {
        std::weak_ptr<const void> colliderLife;
        ParticleHit hit;
    };
    struct Candidate {
        Collider* collider = nullptr;
        std::optional<ColliderVolume> volume; // none: a mesh, asked of the physics world
    };

    void M_CheckSettings() const;
    void M_Emit(const Mat4& emitter, float remaining);
    void M_EmitOverStep(float dt, const Mat4& now);
    void M_Integrate(const Mat4& now, std::size_t firstNew);
    void M_Collide(const Mat4& now);
    void M_ApplyHit(std::size_t i, const Mat4& now, const Vec3& point, const Vec3& normal, Collider* collider);
    void M_Triggers();
    void M_Compact();
    void M_WriteDrawList(const Mat4& now);
    void M_Deliver();
    Vec3 M_Gravity() const;

    PhysicsWorld* m_world = nullptr;
    std::weak_ptr<const void> m_worldLife;
    Random m_random;

    ParticleMainModule m_main;
    ParticleEmissionModule m_emission;
    ParticleShapeModule m_shape;
    ParticleColorOverLifetime m_colorOverLifetime;
    ParticleSizeOverLifetime m_sizeOverLifetime;
    ParticleCollisionModule m_collision;
    ParticleTriggerModule m_trigger;

    std::vector<Particle> m_particles;
    std::vector<HitMemo> m_memos;     // parallel to m_particles
    std::vector<float> m_stepTime;    // per particle: time it moves in the current step
    std::vector<Vec3> m_from, m_to;   // per particle: world segment of the current step
    std::vector<std::uint8_t> m_dead; // per particle: dies at the end of the current step
    struct Bounds {
        Vec3 lo, hi;
    };
    std::vector<Candidate> m_candidates;
    std::vector<Bounds> m_candidateBounds; // parallel to m_candidates, packed for the sweep
    std::vector<std::size_t> m_moving;

    std::vector<PendingHit> m_pendingHits;
    std::vector<ParticleTriggerEvent> m_enterEvents, m_insideEvents;

    float m_time = 0;
    double m_emitCarry = 0; // fraction of a particle owed by rate emission
    bool m_emitting = false;
    bool m_started = false;
    std::uint32_t m_nextId = 1;
    Mat4 m_prevEmitter{1};
    bool m_hasPrevEmitter = false;
    ParticleStepStats m_stats;
};
} // namespace atelier
