// Ray casts and overlap queries. Parts of a body's compound are tested one by one, so every
// collider of a body answers for its own layer and reports its own triangle.
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/scene/Node.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
using detail::ColliderRec;
using detail::BodyRec;
using detail::FromBt;
using detail::ToBt;

// Longest ray the queries take; "infinite" rays are cut here.
constexpr float kMaxRayLength = 1e5f;

// Decides by trigger setting and layer what a query may report. With a mask of 8 only colliders on
// layer 3 pass, because LayerBit(3) is 8.
struct QueryFilter {
    std::uint32_t mask;
    QueryTriggers triggers;
    bool Accepts(const ColliderRec& c) const {
        if (triggers == QueryTriggers::Ignore && c.trigger) return false;
        return LayerInMask(c.component->GetNode().Layer(), mask);
    }
    // A coarse test for whole Bullet objects. A body passes as soon as one part does, so a caller
    // still has to run Accepts on the part that was actually hit.
    bool AcceptsObject(const btCollisionObject* o) const {
        switch (o->getUserIndex()) {
        case detail::kRoleStandalone:
        case detail::kRoleTrigger: return Accepts(*static_cast<const ColliderRec*>(o->getUserPointer()));
        case detail::kRoleBody: {
            auto* b = static_cast<const BodyRec*>(o->getUserPointer());
            // A negative childIndex means the collider is not in the compound, so the body does
            // not answer for it.
            for (const ColliderRec* c : b->colliders)
                if (c->childIndex >= 0 && Accepts(*c)) return true;
            return false;
        }
        default: return false;
        }
    }
};

// Only exact meshes have triangle numbers that match MeshData; a convex hull does not. Testing
// Kind first is what makes the cast valid.
bool IsTriangleMesh(const ColliderRec& c) {
    return c.component->Kind() == ColliderKind::Mesh && !static_cast<const MeshCollider*>(c.component)->IsConvex();
}

// The best hit known for one collider. The fraction runs from 0 at the ray's start to 1 at its
// end, and a triangle of -1 means there is none to report.
struct Candidate {
    ColliderRec* rec = nullptr;
    float fraction = 1;
    Vec3 normal{0, 1, 0};
    int triangle = -1;
};

// Closest hit against one shape, keeping the triangle index.
struct SingleShapeCallback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // The comparison has to come before the base call, which lowers m_closestHitFraction to
        // this hit's own fraction.
        if (r.m_hitFraction < m_closestHitFraction) triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Gathers hits by two routes. Standalone colliders and triggers are tested by Bullet and arrive in
// addSingleResult, while bodies are tested by Refine during the broadphase check. Both end in
// Offer, which keeps either the nearest hit or one hit per collider.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter filter, bool all)
        : m_from(from), m_to(to), m_filter(filter), m_all(all) {}

    // Bodies are tested here, part by part, so each part answers for its own layer and triangle;
    // Bullet then skips the compound.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == detail::kRoleBody) {
            // Bullet declares this const; the callback is ours and lives for this one query.
            const_cast<RayCallback*>(this)->Refine(obj);
            return false;
        }
        return m_filter.AcceptsObject(obj);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        // The cast holds because needsCollision turns bodies away, so only objects whose user
        // pointer is a ColliderRec get here.
        auto* rec = static_cast<ColliderRec*>(obj->getUserPointer());
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        int tri = (r.m_localShapeInfo && IsTriangleMesh(*rec)) ? r.m_localShapeInfo->m_triangleIndex : -1;
        return Offer(rec, r.m_hitFraction, FromBt(n), tri);
    }

    const std::vector<Candidate>& Hits() const { return m_hits; }
    const Candidate* Best() const { return m_best >= 0 ? &m_hits[static_cast<std::size_t>(m_best)] : nullptr; }

private:
    // The returned fraction tells Bullet where to clip the shape being tested. In all mode
    // m_closestHitFraction stays untouched, so colliders further back are still found: hits at 0.6
    // and 0.4 on one collider leave 0.4, and another collider at 0.8 gets its own entry. In
    // nearest mode the member is lowered as well, which prunes the rest of the search.
    btScalar Offer(ColliderRec* rec, btScalar fraction, const Vec3& normal, int tri) {
        if (m_all) {
            for (auto& h : m_hits)
                if (h.rec == rec) {
                    if (fraction < h.fraction) h = Candidate{rec, fraction, normal, tri};
                    return h.fraction; // clips the rest of this mesh's triangles, not other colliders
                }
            m_hits.push_back(Candidate{rec, fraction, normal, tri});
            return fraction;
        }
        // The second condition lets the first hit in even at a fraction of exactly 1, which is not
        // below the starting value.
        if (fraction < m_closestHitFraction || m_best < 0) {
            if (m_best < 0) {
                m_hits.push_back({});
                m_best = 0;
            }
            m_hits[0] = Candidate{rec, fraction, normal, tri};
            m_closestHitFraction = fraction;
        }
        return m_closestHitFraction;
    }

    // Tests the ray against the parts of one body. A fresh callback per part keeps a near part
    // from hiding a farther one in all mode; Offer does the comparing.
    void Refine(const btCollisionObject* obj) {
        auto* b = static_cast<const BodyRec*>(obj->getUserPointer());
        const btTransform bodyT = obj->getWorldTransform();
        const btTransform fromT(btQuaternion::getIdentity(), m_from), toT(btQuaternion::getIdentity(), m_to);
        for (ColliderRec* c : b->colliders) {
            if (c->childIndex < 0 || c->childIndex >= b->compound->getNumChildShapes() || !m_filter.Accepts(*c)) continue;
            // Child transforms are relative to the body, so the body's world transform goes on the
            // left.
            btTransform childT = bodyT * b->compound->getChildTransform(c->childIndex);
            SingleShapeCallback sub(m_from, m_to);
            btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(obj), c->shape.get(), childT, sub);
            if (sub.hasHit()) Offer(c, sub.m_closestHitFraction, FromBt(sub.m_hitNormalWorld), IsTriangleMesh(*c) ? sub.triangle : -1);
        }
    }

    btVector3 m_from, m_to;
    QueryFilter m_filter;
    bool m_all;
    std::vector<Candidate> m_hits;
    int m_best = -1;
};

// The collider's pose in the simulation with its scale, for locating a hit inside its mesh.
Mat4 SimulationMatrix(const ColliderRec& c) {
    btTransform t;
    // An own Bullet object comes first, then the place in the body's compound. The node's matrix
    // serves only when neither exists.
    if (c.object) t = c.object->getWorldTransform();
    else if (c.owner && c.owner->body && c.owner->compound && c.childIndex >= 0)
        t = c.owner->body->getWorldTransform() * c.owner->compound->getChildTransform(c.childIndex);
    else return c.component->GetNode().LocalToWorld();
    Mat4 m = glm::translate(Mat4(1), FromBt(t.getOrigin())) * glm::mat4_cast(detail::FromBt(t.getRotation()));
    // The scale is applied last and so acts first on a vertex, before rotation and translation.
    return glm::scale(m, c.appliedScale);
}

// Solves p = a + v(b - a) + w(c - a) and returns the weights of a, b and c, which sum to 1. For a
// = (0,0,0), b = (2,0,0), c = (0,2,0) and p = (0.5,0.5,0), denom is 16, v and w are 4/16 = 0.25,
// and the result is (0.5, 0.25, 0.25).
Vec3 Barycentric(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 v0 = b - a, v1 = c - a, v2 = p - a;
    float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    float denom = d00 * d11 - d01 * d01;
    // A triangle with almost no area would divide by about zero, so the first corner takes the
    // whole weight.
    if (std::abs(denom) < 1e-20f) return {1, 0, 0};
    float v = (d11 * d20 - d01 * d21) / denom;
    float w = (d00 * d21 - d01 * d20) / denom;
    return {1 - v - w, v, w};
}

// Turns a candidate into the public result. dir must have unit length, and length must be the one
// the ray was cast with: a fraction of 0.25 on a ray of 40 gives a distance of 10.
RaycastHit MakeHit(const Candidate& c, const Vec3& origin, const Vec3& dir, float length) {
    RaycastHit hit;
    hit.collider = c.rec->component;
    hit.node = &c.rec->component->GetNode();
    hit.rigidbody = c.rec->owner ? c.rec->owner->component : nullptr;
    hit.distance = c.fraction * length;
    hit.point = origin + dir * hit.distance;
    // Normalizing a zero normal would give NaN, so the direction back along the ray stands in.
    hit.normal = glm::length(c.normal) > 0 ? glm::normalize(c.normal) : -dir;
    const detail::MeshData* data =
        (c.triangle >= 0 && IsTriangleMesh(*c.rec)) ? static_cast<const MeshCollider*>(c.rec->component)->Data().get() : nullptr;
    if (data && static_cast<std::size_t>(c.triangle) < data->TriangleCount()) {
        const detail::MeshData& d = *data;
        auto t = static_cast<std::size_t>(c.triangle) * 3;
        auto i0 = static_cast<std::size_t>(d.indices[t]), i1 = static_cast<std::size_t>(d.indices[t + 1]),
             i2 = static_cast<std::size_t>(d.indices[t + 2]);
        Mat4 m = SimulationMatrix(*c.rec);
        // The stored positions are unscaled mesh coordinates, so the world hit point is brought
        // into that space before the weights are computed.
        Vec3 local = Vec3(glm::inverse(m) * Vec4(hit.point, 1));
        hit.triangleIndex = c.triangle;
        hit.barycentric = Barycentric(local, d.positions[i0], d.positions[i1], d.positions[i2]);
        // Texture coordinates are blended only when there is one per vertex; otherwise the hit
        // keeps its default.
        if (d.uv.size() == d.positions.size())
            hit.textureCoord = d.uv[i0] * hit.barycentric.x + d.uv[i1] * hit.barycentric.y + d.uv[i2] * hit.barycentric.z;
        // Bullet's normal ignores a non-uniform scale; take the scaled triangle's own.
        Vec3 w0 = Vec3(m * Vec4(d.positions[i0], 1)), w1 = Vec3(m * Vec4(d.positions[i1], 1)),
             w2 = Vec3(m * Vec4(d.positions[i2], 1));
        Vec3 n = glm::cross(w1 - w0, w2 - w0);
        if (glm::length(n) > 0) {
            n = glm::normalize(n);
            // Turns the normal against the ray whichever way the triangle is wound: with dir
            // (0,0,1), a normal of (0,0,1) becomes (0,0,-1).
            hit.normal = glm::dot(n, dir) > 0 ? -n : n;
        }
    }
    return hit;
}

struct RaySetup {
    Vec3 origin, dir;
    float length;
};

// Bad input throws, while a length of zero or less is a valid ray that hits nothing. The direction
// is normalized so that distances are in world units: (0,3,4) with a maximum of 10 becomes
// (0,0.6,0.8) with length 10, not 50.
std::optional<RaySetup> PrepareRay(const Ray& ray, float maxDistance) {
    float len = glm::length(ray.direction);
    if (!std::isfinite(len) || len < 1e-12f || !detail::IsFinite(ray.origin))
        throw std::invalid_argument("physics: ray needs a finite origin and a direction with length, got direction (" +
                                    std::to_string(ray.direction.x) + ", " + std::to_string(ray.direction.y) + ", " +
                                    std::to_string(ray.direction.z) + ")");
    // NaN needs its own test, since the comparison below is false for it and would let it through.
    if (std::isnan(maxDistance)) throw std::invalid_argument("physics: ray length is NaN");
    if (maxDistance <= 0) return std::nullopt;
    return RaySetup{ray.origin, ray.direction / len, std::min(maxDistance, kMaxRayLength)};
}
} // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    auto setup = PrepareRay(ray, maxDistance);
    // The ray is checked first, so a malformed one throws even with an empty mask.
    if (!setup || layerMask == 0) return std::nullopt;
    // Brings pending node and component changes into the simulation, so the query does not answer
    // from the state of the last step.
    m_impl->Sync();
    btVector3 from = ToBt(setup->origin), to = ToBt(setup->origin + setup->dir * setup->length);
    RayCallback cb(from, to, QueryFilter{layerMask, triggers}, false);
    m_impl->dyn->rayTest(from, to, cb);
    if (!cb.Best()) return std::nullopt;
    return MakeHit(*cb.Best(), setup->origin, setup->dir, setup->length);
}

// Reports a collider at most once, with its nearest hit, even if the ray crosses several of its
// triangles.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    auto setup = PrepareRay(ray, maxDistance);
    if (!setup || layerMask == 0) return out;
    m_impl->Sync();
    btVector3 from = ToBt(setup->origin), to = ToBt(setup->origin + setup->dir * setup->length);
    RayCallback cb(from, to, QueryFilter{layerMask, triggers}, true);
    m_impl->dyn->rayTest(from, to, cb);
    for (const Candidate& c : cb.Hits()) out.push_back(MakeHit(c, setup->origin, setup->dir, setup->length));
    // Hits come in the order Bullet visited the objects, which says nothing about distance.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    if (!std::isfinite(radius) || radius < 0 || !detail::IsFinite(centre))
        throw std::invalid_argument("physics: overlap sphere needs a finite centre and radius >= 0, got radius " +
                                    std::to_string(radius));
    std::vector<Collider*> out;
    if (layerMask == 0) return out;
    m_impl->Sync();
    // A radius of 0 is allowed and acts as a tiny sphere of 0.0001, in effect a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        detail::WorldImpl* impl;
        const btCollisionObject* probe;
        QueryFilter filter;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // A positive distance is a gap between the surfaces, so only touching or overlapping
            // colliders count.
            if (cp.getDistance() > 0) return 0;
            // The probe can be on either side of the pair, so the other side is picked by
            // comparing objects.
            bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
            int index = firstIsProbe ? i1 : i0;
            // The shape's own user pointer names the collider directly. Where it is empty,
            // ColliderOf works it out from the object and the child index.
            auto* rec = static_cast<ColliderRec*>(other->getCollisionShape()->getUserPointer());
            if (!rec) rec = impl->ColliderOf(other->getCollisionObject(), index);
            // needsCollision let the whole body through if one part matched, so this part is
            // filtered again. The search drops repeats, as one collider can give several contact
            // points.
            if (rec && filter.Accepts(*rec) && std::find(out->begin(), out->end(), rec->component) == out->end())
                out->push_back(rec->component);
            return 0;
        }
    } cb;
    cb.impl = m_impl.get();
    cb.probe = &probe;
    cb.filter = QueryFilter{layerMask, triggers};
    cb.out = &out;
    // The probe is only a temporary object handed to this test and is not added to the world, so
    // it causes no contact events.
    m_impl->dyn->contactTest(&probe, cb);
    return out;
}
} // namespace atelier
