#pragma once
// The rope of the necklace step (behaviour on the template "Rope"). The template marks the two ends
// (startPoint, endPoint) and the node the links hang under (ropeParent); the builder gives it the
// physics world, and the view lays the rope kit's chain between the ends, hangs itself under the
// room's rope point and, half a second later, stops the links twisting so threaded gems keep facing
// the player.
#include "engine/flow/Disposable.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>

namespace atelier {
class MakeNecklaceFacade;
class Node;
class PhysicsWorld;
class Rope;
class SequenceScheduler;
struct Module_LayerIndex;

class MakeNecklaceView final : public Component {
public:
    static constexpr float TwistLockDelay = 0.5f;

    struct Authored {
        Node* startPoint = nullptr;
        Node* endPoint = nullptr;
        Node* ropeParent = nullptr;
        int linkCount = 32;
        float linkLength = 0.013f;
        float linkRadius = 0.006f;
        float linkMass = 0.1f;
        // Dresses each link (the cord between two link centres).
        std::function<void(Node& link, int index)> dressLink;
    };
    explicit MakeNecklaceView(Authored authored);

    Node& startPoint() const { return *m_a.startPoint; }
    Node& endPoint() const { return *m_a.endPoint; }
    Node& ropeParent() const { return *m_a.ropeParent; }
    Rope* GetRope() const { return m_rope; }
    const Authored& GetAuthored() const { return m_a; }

    // On creation: registers with the facade, empties the rope list, builds the chain in this world,
    // moves under `ropePoint` with its local position reset, and schedules the twist lock.
    void Setup(MakeNecklaceFacade& facade, PhysicsWorld& physics, const Module_LayerIndex& layers,
               SequenceScheduler& scheduler, Node& ropePoint);

protected:
    void OnDestroy() override;

private:
    Authored m_a;
    Rope* m_rope = nullptr;
    MakeNecklaceFacade* m_facade = nullptr;
    std::weak_ptr<const void> m_facadeLife;
    Disposable m_twistLock;
};
} // namespace atelier
