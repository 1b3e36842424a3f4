// Particle system: lifecycle, emission, motion and the draw list. Collisions, the trigger module
// and message delivery are in ParticleSystemContacts.cpp.
#include "engine/particles/ParticleSystem.hpp"

#include "engine/particles/ParticleShapeSample.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// A hitch can span many short cycles; past this many in one step the rest is dropped.
constexpr int kMaxCyclesPerStep = 64;
// Rate emission is counted in floats of 1/60 s; this keeps 60 × (10/60) from landing on 9.999.
constexpr double kCountSlack = 1e-4;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
float MaxAbs(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
} // namespace

ParticleSystem::ParticleSystem(std::uint64_t seed) : m_random(seed) {}
// One draw from the run's generator becomes this system's seed. After that it draws only from
// m_random, so how many particles it emits does not shift the run's sequence.
ParticleSystem::ParticleSystem(Random& runRandom) : m_random(runRandom.Engine()()) {}
ParticleSystem::ParticleSystem(PhysicsWorld& world, std::uint64_t seed)
    : m_world(&world), m_worldLife(world.LifeToken()), m_random(seed) {}
ParticleSystem::ParticleSystem(PhysicsWorld& world, Random& runRandom)
    : m_world(&world), m_worldLife(world.LifeToken()), m_random(runRandom.Engine()()) {}
ParticleSystem::~ParticleSystem() = default;

// m_world is a raw pointer that may outlive the world, so the life token is asked first and an
// expired one gives null.
PhysicsWorld* ParticleSystem::World() const { return m_worldLife.expired() ? nullptr : m_world; }

void ParticleSystem::Start() {
    m_started = true;
    if (m_main.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    // The first enable is answered by Start, so the creator can still configure the system.
    if (m_started && m_main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
    // The next step then takes the emitter's current transform as the previous one, so a node
    // moved while disabled leaves no trail from its old place.
    m_hasPrevEmitter = false;
}

void ParticleSystem::LateUpdate(float dt) { Simulate(dt); }

// Runs before Play or Simulate change any state, so a throw leaves the particles and the clock as
// they were. The limits are written as !(x > 0) because every comparison with NaN is false, which
// makes NaN fail them too.
void ParticleSystem::M_CheckSettings() const {
    const std::string& name = GetNode().Name();
    if (!(m_main.duration > 0) || !std::isfinite(m_main.duration))
        throw std::invalid_argument(fmt::format("particles: duration {} s of '{}' must be above 0", m_main.duration, name));
    if (m_main.maxParticles < 0)
        throw std::invalid_argument(fmt::format("particles: max particles {} of '{}' is negative", m_main.maxParticles, name));
    if (!(m_emission.rateOverTime >= 0) || !std::isfinite(m_emission.rateOverTime))
        throw std::invalid_argument(fmt::format("particles: emission rate {} of '{}' must be 0 or more", m_emission.rateOverTime, name));
    for (const ParticleBurst& b : m_emission.bursts) {
        if (b.count < 0 || b.cycles < 0 || !std::isfinite(b.time))
            throw std::invalid_argument(fmt::format("particles: burst at {} s of '{}' has count {} and cycles {}", b.time, name,
                                                    b.count, b.cycles));
        // A single burst ignores its interval. Any other count, including 0 for endless, divides
        // by it in M_EmitOverStep.
        if (b.cycles != 1 && !(b.interval > 0))
            throw std::invalid_argument(fmt::format("particles: repeated burst at {} s of '{}' needs an interval above 0, got {}",
                                                    b.time, name, b.interval));
    }
    if (m_collision.enabled && !m_world)
        throw std::logic_error(fmt::format("particles: collision module of '{}' needs a physics world", name));
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    if (!(perSecond >= 0) || !std::isfinite(perSecond))
        throw std::invalid_argument(fmt::format("particles: emission rate {} of '{}' must be 0 or more", perSecond, GetNode().Name()));
    m_emission.rateOverTime = perSecond;
}

// Starts the cycle at time 0 with no carried fraction of a particle. Particles still alive from an
// earlier run stay, and a call while already emitting does not restart the cycle.
void ParticleSystem::Play() {
    M_CheckSettings();
    if (m_emitting) return;
    m_emitting = true;
    m_time = 0;
    m_emitCarry = 0;
}

void ParticleSystem::Stop() { m_emitting = false; }

// Emission goes on if it was running, as only the live particles, their memos and the undelivered
// hits are dropped. The draw list is rewritten at once, so the renderer does not keep showing the
// old particles until the next step.
void ParticleSystem::Clear() {
    m_particles.clear();
    m_memos.clear();
    m_pendingHits.clear();
    M_WriteDrawList(GetNode().LocalToWorld());
}

// Works whether or not the system is playing. The zero passed as remaining time is replaced by the
// full dt when the next Simulate refills m_stepTime, so these particles then move like older ones.
void ParticleSystem::Emit(int count) {
    if (count < 0) throw std::invalid_argument(fmt::format("particles: cannot emit {} particles from '{}'", count, GetNode().Name()));
    const Mat4& now = GetNode().LocalToWorld();
    for (int k = 0; k < count; ++k) M_Emit(now, 0.0f);
}

// Uses the node's transform at the time of the call, so a local particle's result follows an
// emitter that has moved since the last step.
Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (m_main.simulationSpace == ParticleSimulationSpace::World) return p.position;
    return Vec3(GetNode().LocalToWorld() * Vec4(p.position, 1));
}

Vec3 ParticleSystem::M_Gravity() const {
    const PhysicsWorld* world = World();
    return (world ? world->Gravity() : Vec3(0, -9.81f, 0)) * m_main.gravityModifier;
}

// Appends one particle together with its entries in m_memos and m_stepTime, which share its index.
// `remaining` is the part of the step left after its birth, and M_Integrate moves it by just that
// much.
void ParticleSystem::M_Emit(const Mat4& emitter, float remaining) {
    // At the cap the particle is dropped before any random draw. Particles that expire in this
    // step still take up room, because M_Compact runs after emission. The clamp matters for Emit,
    // which does not check the settings: a negative cap would turn into a huge unsigned number.
    if (m_particles.size() >= static_cast<std::size_t>(std::max(0, m_main.maxParticles))) return;
    // The draws run in a fixed order: shape, speed, lifetime, size, colour, rotation, rotation
    // speed. Reordering them changes what a given seed produces.
    const ParticleShapeSample shape = ParticleShapeSample::Draw(m_shape, m_random);
    Particle p;
    const Vec3 velocity = shape.direction * m_main.startSpeed.Evaluate(m_random);
    if (m_main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = Vec3(emitter * Vec4(shape.position, 1));
        // Only the 3×3 part applies, so the emitter turns and scales the velocity but its position
        // does not enter: a scale of 2 doubles the speed.
        p.velocity = Mat3(emitter) * velocity;
    } else {
        p.position = shape.position;
        p.velocity = velocity;
    }
    // The floor keeps the division by lifetime in M_Integrate away from zero.
    p.lifetime = std::max(1e-4f, m_main.startLifetime.Evaluate(m_random));
    p.startSize = p.size = m_main.startSize.Evaluate(m_random);
    p.startColor = p.color = m_main.startColor.Evaluate(m_random);
    p.rotation = glm::radians(m_main.startRotation.Evaluate(m_random));
    p.rotationSpeed = glm::radians(m_main.rotationSpeed.Evaluate(m_random));
    p.id = m_nextId++;
    m_particles.push_back(p);
    m_memos.emplace_back();
    m_stepTime.push_back(remaining);
    ++m_stats.emitted;
}

// Splits the step at cycle ends and emits for each piece. With a duration of 1, m_time at 0.9 and
// dt 0.3, the first piece covers 0.1 s up to the end of the cycle and the second 0.2 s from time
// 0, so bursts early in the new cycle fire in the same step.
void ParticleSystem::M_EmitOverStep(float dt, const Mat4& now) {
    const float duration = std::max(m_main.duration, 1e-3f);
    const bool world = m_main.simulationSpace == ParticleSimulationSpace::World;
    // A world-space emitter that moved during the frame leaves a trail, not a clump: each particle
    // starts where the emitter was at its moment of the step.
    auto emitterAt = [&](float intoStep) {
        if (!world || dt <= 0) return now;
        Mat4 m = now;
        // Only the translation is blended; rotation and scale are those of the end of the step.
        m[3] = glm::mix(m_prevEmitter[3], now[3], Clamp01(intoStep / dt));
        return m;
    };
    float consumed = 0;
    for (int cycle = 0; cycle < kMaxCyclesPerStep && m_emitting && consumed < dt; ++cycle) {
        if (m_time >= duration) { // the duration was shortened while playing
            if (!m_main.looping) {
                m_emitting = false;
                break;
            }
            m_time = 0;
        }
        const float segStart = m_time;
        const float segLen = std::min(dt - consumed, duration - m_time);
        const float segEnd = segStart + segLen;
        if (m_emission.enabled) {
            const float rate = std::max(0.0f, m_emission.rateOverTime);
            m_emitCarry += static_cast<double>(rate) * segLen;
            // The slack can take a particle slightly early: a carry of 0.99995 gives 1 and leaves
            // -0.00005, which the next piece makes up, so the long-run rate holds.
            const int n = static_cast<int>(std::floor(m_emitCarry + kCountSlack));
            m_emitCarry -= n;
            for (int k = 0; k < n; ++k) {
                // Spreads the n particles over the piece at the middles of equal slots: two in 0.1
                // s are born at 0.025 and 0.075. With n = 0 the loop does not run, so nothing
                // divides by zero.
                const float at = consumed + segLen * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
                M_Emit(emitterAt(at), dt - at);
            }
            for (const ParticleBurst& b : m_emission.bursts) {
                const bool repeats = b.cycles != 1 && b.interval > 0;
                // Skips repeats that lie before this piece: at segStart 0.5 with time 0 and
                // interval 0.2, ceil(2.5) = 3 starts at 0.6.
                const int first = repeats && segStart > b.time ? static_cast<int>(std::ceil((segStart - b.time) / b.interval)) : 0;
                for (int k = first; b.cycles == 0 || k < b.cycles; ++k) {
                    const float t = b.time + (repeats ? static_cast<float>(k) * b.interval : 0.0f);
                    // A piece includes its start and excludes its end, so a burst exactly on a
                    // boundary is left to the next piece and does not fire twice. Times grow with
                    // k, so this break is also what ends an endless burst.
                    if (t >= segEnd || t >= duration) break;
                    if (t >= segStart) {
                        const float at = consumed + (t - segStart);
                        for (int c = 0; c < b.count; ++c) M_Emit(emitterAt(at), dt - at);
                    }
                    if (!repeats) break;
                }
            }
        }
        m_time = segEnd;
        consumed += segLen;
        if (m_time >= duration) {
            if (m_main.looping) {
                m_time = 0;
            } else {
                m_time = duration;
                m_emitting = false;
            }
        }
    }
}

// Ages and moves each particle by its own m_stepTime, velocity before position, and records the
// world segment it travelled. firstNew is the count before emission; from that index on, particles
// were born in this step.
void ParticleSystem::M_Integrate(const Mat4& now, std::size_t firstNew) {
    const bool local = m_main.simulationSpace == ParticleSimulationSpace::Local;
    Vec3 gravity = M_Gravity();
    // A zero-scaled emitter has no inverse; its local particles then fall in its own axes.
    if (local && std::abs(glm::determinant(Mat3(now))) > 1e-12f) gravity = glm::inverse(Mat3(now)) * gravity;
    // World segments are needed only by the contact passes.
    const bool segments = m_collision.enabled || m_trigger.enabled;
    const std::size_t n = m_particles.size();
    m_dead.assign(n, 0);
    if (segments) {
        m_from.resize(n);
        m_to.resize(n);
    }
    const bool overLifeColor = m_colorOverLifetime.enabled;
    const bool overLifeSize = m_sizeOverLifetime.enabled;
    for (std::size_t i = 0; i < n; ++i) {
        Particle& p = m_particles[i];
        const float t = m_stepTime[i];
        p.age += t;
        if (p.age >= p.lifetime) {
            // Marked only, since removing it here would shift the indices shared with m_from, m_to
            // and m_memos. Its segment is not written and may hold old values, so read m_from and
            // m_to only where m_dead is 0.
            m_dead[i] = 1;
            continue;
        }
        // Particles born this step start from the emitter as it is now.
        if (segments) m_from[i] = local ? Vec3((i < firstNew ? m_prevEmitter : now) * Vec4(p.position, 1)) : p.position;
        p.velocity += gravity * t;
        p.position += p.velocity * t;
        p.rotation += p.rotationSpeed * t;
        // Stays below 1, as expired particles have already been skipped.
        const float life = p.age / p.lifetime;
        p.color = overLifeColor ? Multiply(p.startColor, Mix(m_colorOverLifetime.start, m_colorOverLifetime.end, life)) : p.startColor;
        p.size = overLifeSize ? p.startSize * Lerp(m_sizeOverLifetime.start, m_sizeOverLifetime.end, life) : p.startSize;
        if (segments) m_to[i] = local ? Vec3(now * Vec4(p.position, 1)) : p.position;
    }
}

// Closes the gaps left by dead particles, keeping the order of the rest and moving each memo along
// with its particle. m_stepTime, m_dead, m_from and m_to are not compacted, so their indices no
// longer match afterwards.
void ParticleSystem::M_Compact() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        if (m_dead[i]) continue;
        if (w != i) {
            m_particles[w] = m_particles[i];
            m_memos[w] = std::move(m_memos[i]);
        }
        ++w;
    }
    m_particles.resize(w);
    m_memos.resize(w);
}

void ParticleSystem::M_WriteDrawList(const Mat4& now) {
    auto* renderer = GetNode().GetComponent<ParticleRenderer>();
    if (!renderer) return;
    auto& out = renderer->Particles();
    out.resize(m_particles.size());
    const bool local = m_main.simulationSpace == ParticleSimulationSpace::Local;
    // Sizes are in the emitter's units, like its shape.
    const float scale = MaxAbs(GetNode().LossyScale());
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        const Particle& p = m_particles[i];
        out[i] = ParticleDraw{local ? Vec3(now * Vec4(p.position, 1)) : p.position, p.size * scale, p.color, p.rotation};
    }
}

// One whole step. Emission comes first so that new particles are integrated in the same step, and
// compaction follows the contact passes because the per-particle arrays share indices until then.
void ParticleSystem::Simulate(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt))
        throw std::invalid_argument(fmt::format("particles: step of {} s for '{}' must be finite and 0 or more", dt, GetNode().Name()));
    M_CheckSettings();
    const Mat4 now = GetNode().LocalToWorld();
    if (!m_hasPrevEmitter) {
        m_prevEmitter = now;
        m_hasPrevEmitter = true;
    }
    m_stats = {};
    const std::size_t firstNew = m_particles.size();
    // Refilled for the particles already alive; M_Emit then appends one entry for each new one,
    // which keeps the array as long as m_particles.
    m_stepTime.assign(firstNew, dt);
    M_EmitOverStep(dt, now);
    M_Integrate(now, firstNew);
    M_Collide(now);
    M_Triggers();
    M_Compact();
    m_stats.alive = m_particles.size();
    M_WriteDrawList(now);
    m_prevEmitter = now;
    // Last: a handler may destroy this system.
    M_Deliver();
}
} // namespace atelier
