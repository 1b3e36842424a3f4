#pragma once
// Base of the collider components. A collider sits on its node's layer and follows the node's
// world transform, scale included. With a Rigidbody on its node or on an ancestor (the nearest one)
// it moves with that body as part of the body's shape; without one it is static (moving its node
// moves it without a sweep: a collider that should push things wants a kinematic body). The enabled flag is the component's: a disabled
// collider, or one on an inactive node, takes no part in contacts or queries.
#include "engine/scene/Component.hpp"

#include <memory>

namespace atelier {
class PhysicsWorld;
class Rigidbody;
namespace detail {
struct WorldImpl;
struct ColliderRec;
} // namespace detail

enum class ColliderKind { Box, Sphere, Mesh };

class Collider : public Component {
public:
    explicit Collider(PhysicsWorld& world);
    ~Collider() override;

    virtual ColliderKind Kind() const = 0;

    // A trigger reports overlaps (OnTrigger...) and never pushes.
    bool IsTrigger() const { return m_trigger; }
    void SetTrigger(bool trigger);

    // The body this collider moves with, as of the last sync (Step or query), or null.
    Rigidbody* AttachedRigidbody() const;
    // The world this collider was made for, or null once that world is gone.
    PhysicsWorld* World() const;
    bool IsRegistered() const { return m_rec != nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Fill in sizes the caller did not set from the node's renderer mesh (called in Awake).
    virtual void FitToRenderer() {}
    // Subclasses call this after a change of their shape parameters.
    void ShapeChanged();

private:
    friend struct detail::WorldImpl;
    void Leave();
    PhysicsWorld* m_world;
    std::weak_ptr<const void> m_worldLife;
    detail::ColliderRec* m_rec = nullptr;
    bool m_trigger = false;
};
} // namespace atelier
