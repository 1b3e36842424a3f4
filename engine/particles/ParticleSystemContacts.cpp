// Particle system: the collision module, the trigger module and the hand-out of their messages.
//
// Collisions stay cheap by asking the physics world once per step: one sphere overlap around all
// moving particles yields the few colliders that matter. Boxes and spheres are then tested against
// each particle's step segment here, in closed form, over a sweep of the candidates sorted along
// one axis; only mesh colliders cost a physics ray cast per moving particle.
#include "engine/particles/ParticleSystem.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace atelier {
namespace {
// A particle stopped at a surface is set this far off it, so its next segment starts outside.
constexpr float kSurfaceOffset = 1e-4f;

// Walks up to the root, so a node also counts as going when only an ancestor is marked for
// destruction.
bool IsGoing(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (n->IsDestroyPending()) return true;
    return false;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bounds are closed, so touching boxes overlap. Step segments need this: one that runs along an
// axis has a box of zero thickness in the other two.
bool Overlaps(const Vec3& aLo, const Vec3& aHi, const Vec3& bLo, const Vec3& bHi) {
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z && aHi.z >= bLo.z;
}

// Compares the control blocks the tokens share rather than addresses. This still works once a
// token has expired, so a new collider at a reused address is not taken for the old one.
bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The listener and the component are one object seen through two types. Both are raw pointers,
// valid only while the token beside them has not expired.
template <class Listener> struct Receiver {
    Listener* listener;
    const Component* component;
    std::weak_ptr<const void> life;
};

// Copies the listeners into a separate list before any call is made, so a handler that adds or
// removes components does not disturb the loop that calls them.
template <class Listener> void GatherReceivers(const Node& node, std::vector<Receiver<Listener>>& out) {
    for (const auto& c : node.Components())
        if (auto* l = dynamic_cast<Listener*>(c.get())) out.push_back({l, c.get(), c->LifeToken()});
}

// The order matters: the token is tested first because the other two tests dereference the
// component.
template <class Listener> bool CanReceive(const Receiver<Listener>& r) {
    return !r.life.expired() && r.component->IsActiveAndEnabled() && !IsGoing(r.component->GetNode());
}
} // namespace

bool ParticleSystem::HitMemo::Has(const std::weak_ptr<const void>& life) const {
    for (const auto& c : colliders)
        if (SameOwner(c, life)) return true;
    return false;
}

// The memo is a ring: when it is full, the oldest entry is overwritten. A particle can therefore
// report a collider again once enough others have pushed that one out.
void ParticleSystem::HitMemo::Add(std::weak_ptr<const void> life) {
    colliders[next] = std::move(life);
    next = static_cast<std::uint8_t>((next + 1) % colliders.size());
}

// Narrows the work in stages: the moving particles, one overlap query around them, the candidates
// sorted by their start, then the nearest hit for each particle. M_ApplyHit runs at most once per
// particle here, with that nearest hit.
void ParticleSystem::M_Collide(const Mat4& now) {
    if (!m_collision.enabled || m_collision.collidesWith == kNoLayers) return;
    PhysicsWorld* world = World();
    if (!world) return; // the world is gone (shutdown): the system no longer collides
    // Hits are mapped back into a local emitter's space; a zero-scaled one has none.
    if (m_main.simulationSpace == ParticleSimulationSpace::Local && std::abs(glm::determinant(Mat3(now))) <= 1e-12f) return;

    m_moving.clear();
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        if (m_dead[i]) continue;
        const Vec3 d = m_to[i] - m_from[i];
        // A step shorter than about 1e-7 has no usable direction, and its length is later a
        // divisor. One NaN or infinite end would spoil the joint bounds for every other particle.
        if (glm::dot(d, d) < 1e-14f || !Finite(m_from[i]) || !Finite(m_to[i])) continue;
        m_moving.push_back(i);
        lo = glm::min(lo, glm::min(m_from[i], m_to[i]));
        hi = glm::max(hi, glm::max(m_from[i], m_to[i]));
    }
    m_stats.moved = m_moving.size();
    if (m_moving.empty()) return;

    // The sphere encloses the box of all steps: half the diagonal plus a small margin. Corners
    // (0,0,0) and (2,4,4) have a diagonal of 6, giving centre (1,2,2) and radius 3.001.
    const Vec3 centre = (lo + hi) * 0.5f;
    const float radius = glm::length(hi - lo) * 0.5f + 1e-3f;
    if (!std::isfinite(radius)) return; // particles flung beyond float range: nothing to hit out there
    std::vector<Collider*> found = world->OverlapSphere(centre, radius, m_collision.collidesWith, QueryTriggers::Ignore);
    m_stats.candidates = found.size();
    if (found.empty()) return;

    m_candidates.clear();
    bool anyMesh = false;
    for (Collider* c : found) {
        Candidate cand{c, ColliderVolume::Of(*c)};
        // A collider without a closed-form volume is not kept as a candidate. It only switches on
        // the ray cast, which finds it again through the world.
        if (!cand.volume) {
            anyMesh = true;
            continue;
        }
        m_candidates.push_back(std::move(cand));
    }
    // Sweep along the axis over which the candidates spread most.
    int axis = 0;
    // The bounds start inverted. With no candidates they stay so, and the joint test below then
    // fails for each particle.
    Vec3 cLo(std::numeric_limits<float>::max()), cHi(-std::numeric_limits<float>::max());
    if (!m_candidates.empty()) {
        for (const Candidate& c : m_candidates) {
            cLo = glm::min(cLo, c.volume->Min());
            cHi = glm::max(cHi, c.volume->Max());
        }
        const Vec3 spread = cHi - cLo;
        // Picks the largest spread, and ties keep the earlier axis. For a spread of (4, 9, 2), y
        // beats x, then z fails against y, so the axis is 1.
        axis = spread.y > spread[axis] ? 1 : axis;
        axis = spread.z > spread[axis] ? 2 : axis;
        std::sort(m_candidates.begin(), m_candidates.end(),
                  [axis](const Candidate& a, const Candidate& b) { return a.volume->Min()[axis] < b.volume->Min()[axis]; });
    }
    // The bounds are copied after the sort so that index k means the same collider in both lists.
    // The widest extent limits how far before a segment an overlapping candidate can start: with a
    // segment starting at 5 and a widest of 3, one starting at 1.9 ends by 4.9 and can be passed
    // over.
    float widest = 0;
    m_candidateBounds.clear();
    for (const Candidate& c : m_candidates) {
        widest = std::max(widest, c.volume->Max()[axis] - c.volume->Min()[axis]);
        m_candidateBounds.push_back({c.volume->Min(), c.volume->Max()});
    }

    for (std::size_t i : m_moving) {
        const Vec3 from = m_from[i], to = m_to[i];
        const Vec3 sLo = glm::min(from, to), sHi = glm::max(from, to);
        // Hits are compared as fractions of the step, at most 1, so a start value of 2 loses to
        // the first real hit.
        float best = 2;
        Vec3 point(0), normal(0, 1, 0);
        Collider* hitCollider = nullptr;
        // Most of a spray is far from every candidate: one test against their joint bounds.
        const bool nearAny = Overlaps(sLo, sHi, cLo, cHi);
        if (!nearAny && !anyMesh) continue;
        // Candidates whose start lies in [sLo - widest, sHi] along the axis may overlap the segment.
        const auto first = std::lower_bound(m_candidateBounds.begin(), m_candidateBounds.end(), sLo[axis] - widest,
                                            [axis](const Bounds& b, float v) { return b.lo[axis] < v; });
        for (auto k = static_cast<std::size_t>(first - m_candidateBounds.begin());
             nearAny && k < m_candidateBounds.size() && m_candidateBounds[k].lo[axis] <= sHi[axis]; ++k) {
            // The sweep settles only one axis, and its start is widened for the largest candidate,
            // so the full box test is still needed before the exact one.
            if (!Overlaps(sLo, sHi, m_candidateBounds[k].lo, m_candidateBounds[k].hi)) continue;
            ++m_stats.segmentTests;
            if (auto h = m_candidates[k].volume->Intersect(from, to); h && h->fraction < best) {
                best = h->fraction;
                point = h->point;
                normal = h->normal;
                hitCollider = m_candidates[k].collider;
            }
        }
        // The ray is not limited to mesh colliders, so it may report a box or sphere as well. Its
        // distance is divided by the step length to compare with the closed-form fractions, and
        // the nearer hit wins.
        if (anyMesh) {
            const Vec3 d = to - from;
            const float len = glm::length(d);
            ++m_stats.raycasts;
            if (auto h = world->Raycast(Ray{from, d}, len, m_collision.collidesWith, QueryTriggers::Ignore);
                h && h->distance / len < best) {
                best = h->distance / len;
                point = h->point;
                normal = h->normal;
                hitCollider = h->collider;
            }
        }
        if (hitCollider) M_ApplyHit(i, now, point, normal, hitCollider);
    }
}

// Works in world space, because the surface normal is given there, and converts the result back
// for a local emitter. The order is bounce, dampen, ageing, death, then the message.
void ParticleSystem::M_ApplyHit(std::size_t i, const Mat4& now, const Vec3& point, const Vec3& normal, Collider* collider) {
    Particle& p = m_particles[i];
    const bool local = m_main.simulationSpace == ParticleSimulationSpace::Local;
    const Vec3 before = local ? Mat3(now) * p.velocity : p.velocity;
    Vec3 v = before;
    const float into = glm::dot(v, normal);
    // Only motion into the surface is changed. With velocity (3,-4,0), normal (0,1,0) and bounce
    // 0.5, into is -4 and the result is (3,2,0). With bounce 0 the particle slides along the
    // surface.
    if (into < 0) v -= (1.0f + std::max(0.0f, m_collision.bounce)) * into * normal;
    v *= 1.0f - Clamp01(m_collision.dampen);
    // The rest of the step is spent at the surface; the particle flies on from there next step.
    const Vec3 at = point + normal * kSurfaceOffset;
    // M_Triggers reads this end point, so after a hit it tests the place where the particle
    // stopped, not the one it was heading for.
    m_to[i] = at;
    if (local) {
        // The inverse exists because M_Collide has already turned away emitters whose scale is
        // close to zero.
        const Mat4 inv = glm::inverse(now);
        p.position = Vec3(inv * Vec4(at, 1));
        p.velocity = Mat3(inv) * v;
    } else {
        p.position = at;
        p.velocity = v;
    }
    // The loss is a share of the whole lifetime, not of what is left: 0.25 of a lifetime of 8 adds
    // 2 to the age.
    p.age += Clamp01(m_collision.lifetimeLoss) * p.lifetime;
    // The speed is the one left after bounce and dampening, in world units. A particle killed here
    // still goes on to queue its message.
    if (m_collision.killOnCollision || p.age >= p.lifetime || glm::length(v) < m_collision.minKillSpeed) m_dead[i] = 1;
    ++m_stats.hits;

    if (!m_collision.sendCollisionMessages) return;
    std::weak_ptr<const void> life = collider->LifeToken();
    HitMemo& memo = m_memos[i];
    if (memo.Has(life)) return; // this particle already told this collider
    memo.Add(life);
    // The message waits until M_Deliver, so the token travels with the raw collider pointer. The
    // velocity reported is the one before the bounce.
    m_pendingHits.push_back({std::move(life), ParticleHit{collider, point, normal, before, p.id}});
}

void ParticleSystem::M_Triggers() {
    // Cleared even when the module is off, so events left from an earlier step are not delivered.
    m_enterEvents.clear();
    m_insideEvents.clear();
    if (!m_trigger.enabled) return;
    // Each volume is worked out once per call and shared by all particles. Slot s is bit s of a
    // 32-bit mask, which is why the module allows 32 slots at most.
    std::array<std::optional<ColliderVolume>, ParticleTriggerModule::kMaxColliders> volumes;
    std::uint32_t present = 0;
    for (std::size_t s = 0; s < m_trigger.ColliderCount(); ++s) {
        Collider* c = m_trigger.GetCollider(s);
        if (!c || !c->IsActiveAndEnabled() || IsGoing(c->GetNode())) continue;
        volumes[s] = ColliderVolume::Of(*c);
        if (volumes[s]) present |= 1u << s;
    }
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        if (m_dead[i]) continue;
        Particle& p = m_particles[i];
        std::uint32_t inside = 0;
        // Each round takes the lowest set bit and clears it: 0b1010 visits slot 1, then slot 3.
        for (std::uint32_t bits = present; bits; bits &= bits - 1) {
            const int s = std::countr_zero(bits);
            if (volumes[s]->Contains(m_to[i])) inside |= 1u << s;
        }
        // Entered means inside now but not at the last test: now 0b0110 and before 0b0011 gives
        // 0b0100.
        const std::uint32_t entered = inside & ~p.insideTriggers;
        // Stored before the early exit, so leaving a collider clears its bit and coming back
        // counts as a new entry. A collider that was skipped above loses its bit too.
        p.insideTriggers = inside;
        if (!inside) continue;
        for (std::uint32_t bits = inside; bits; bits &= bits - 1) {
            const auto s = static_cast<std::size_t>(std::countr_zero(bits));
            const ParticleTriggerEvent e{s, m_trigger.GetCollider(s), m_to[i], p.id};
            if (m_trigger.sendEnter && (entered & (1u << s))) m_enterEvents.push_back(e);
            if (m_trigger.sendInside) m_insideEvents.push_back(e);
        }
        // Done after the events are queued, so a particle killed on entry is still reported.
        if (entered && m_trigger.killOnEnter) m_dead[i] = 1;
    }
}

// Handlers run arbitrary code and may destroy the system, a collider or another listener. Liveness
// is therefore tested again before each call, and no member is touched once the system's own token
// has expired.
void ParticleSystem::M_Deliver() {
    const std::weak_ptr<const void> self = LifeToken();
    std::size_t messages = 0;
    if (!m_pendingHits.empty()) {
        std::vector<PendingHit> hits;
        // The queue is moved into a local, so hits added by a handler do not alter this loop and
        // the list outlives the system.
        hits.swap(m_pendingHits);
        std::vector<Receiver<ParticleCollisionListener>> receivers;
        for (const PendingHit& h : hits) {
            if (self.expired()) return;
            if (h.colliderLife.expired()) continue;
            const Node& node = h.hit.collider->GetNode();
            if (IsGoing(node)) continue;
            receivers.clear();
            GatherReceivers(node, receivers);
            // A collider may belong to a body on an ancestor node, whose listeners hear of the hit
            // too. Comparing the nodes keeps listeners on a shared node from being told twice.
            if (Rigidbody* body = h.hit.collider->AttachedRigidbody(); body && &body->GetNode() != &node)
                GatherReceivers(body->GetNode(), receivers);
            for (const auto& r : receivers) {
                if (self.expired()) return;
                if (h.colliderLife.expired() || !CanReceive(r)) continue;
                r.listener->OnParticleCollision(*this, h.hit);
                ++messages;
            }
        }
        if (self.expired()) return;
        m_stats.messages = messages;
    }

    if (m_enterEvents.empty() && m_insideEvents.empty()) return;
    std::vector<ParticleTriggerEvent> enter, inside;
    enter.swap(m_enterEvents);
    inside.swap(m_insideEvents);
    std::vector<Receiver<ParticleTriggerListener>> receivers;
    GatherReceivers(GetNode(), receivers);
    // A handler may empty trigger slots; later calls report only colliders still in their slot.
    auto dropStale = [this](std::vector<ParticleTriggerEvent>& events) {
        std::erase_if(events, [this](const ParticleTriggerEvent& e) { return m_trigger.GetCollider(e.colliderIndex) != e.collider; });
    };
    // All enter calls come before the first inside call. The token is tested ahead of dropStale,
    // which reads the system's trigger module.
    for (const auto& r : receivers) {
        if (self.expired()) return;
        dropStale(enter);
        if (!enter.empty() && CanReceive(r)) r.listener->OnParticleTriggerEnter(*this, enter);
    }
    for (const auto& r : receivers) {
        if (self.expired()) return;
        dropStale(inside);
        if (!inside.empty() && CanReceive(r)) r.listener->OnParticleTriggerInside(*this, inside);
    }
}
} // namespace atelier
