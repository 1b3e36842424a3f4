#pragma once
// The physics world of a run: one per run, made by the composition root and handed (by reference)
// to every physics component's constructor — there is no global world and no lookup through the
// scene. Node.AddComponent<BoxCollider>(world), AddComponent<Rigidbody>(world), ...
//
// The frame loop calls Step(frameDt) once per frame. Step pushes node changes made by game code
// into the simulation (a moved node teleports its body, a moved static collider follows), runs
// 0..n fixed sub-steps of FixedTimeStep() with an accumulator, writes the bodies' poses to their
// nodes (interpolated between the last two sub-steps for bodies that interpolate) and finally
// delivers the collected trigger, collision and joint-break notifications (see PhysicsListener).
//
// Components register themselves in OnEnable and leave in OnDisable/OnDestroy; the heavy work
// (shapes, compounds, constraints) is done lazily at the next Step or query. The world may be
// destroyed before or after the scenes that use it; components outliving it become inert.
#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/physics/RaycastHit.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace atelier {
class Collider;

namespace detail {
struct WorldImpl;
}

struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};
    float fixedTimeStep = 1.0f / 60.0f;
    // Sub-steps at most per Step; time beyond that is dropped so a long hitch cannot spiral.
    int maxSubSteps = 5;
    int solverIterations = 20;
};

// Whether queries report trigger colliders.
enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);
    float FixedTimeStep() const;
    void SetFixedTimeStep(float seconds);
    int MaxSubSteps() const;
    void SetMaxSubSteps(int steps);
    int SolverIterations() const;
    void SetSolverIterations(int iterations);

    // Advances the simulation by dt seconds of game time; returns the number of fixed sub-steps run.
    int Step(float dt);
    // Share of a fixed step left in the accumulator after the last Step (0..1), used to interpolate.
    float InterpolationAlpha() const;
    std::uint64_t SubStepCount() const;

    // Nearest hit along the ray within maxDistance on the layers of layerMask.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray crosses (nearest hit per collider), sorted by distance.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders whose shape overlaps the sphere.
    std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // Pushes node changes into the simulation now; Step and the queries do this themselves.
    void SyncTransforms();

    // Registered parts, for diagnostics and tests.
    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;
    std::size_t ActiveJointCount() const;

    // Expires with the world; components hold it to notice a world that is gone.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    detail::WorldImpl& Impl() const { return *m_impl; }

    std::unique_ptr<detail::WorldImpl> m_impl;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
} // namespace atelier
