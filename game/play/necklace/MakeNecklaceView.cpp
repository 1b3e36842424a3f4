/*
 * Lays a chain of links between two template nodes and registers itself as the facade's current
 * rope. Setup places the node first, builds the chain next and schedules the twist lock last;
 * OnDestroy undoes the registration and the timer.
 */
#include "game/play/necklace/MakeNecklaceView.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/physics/ConfigurableJoint.hpp"
#include "engine/physics/Rope.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/necklace/MakeNecklaceFacade.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <stdexcept>
#include <vector>

namespace atelier {
MakeNecklaceView::MakeNecklaceView(Authored authored) : m_a(std::move(authored)) {
    // The accessors dereference these pointers without a check, so a template lacking one is
    // refused here.
    if (!m_a.startPoint || !m_a.endPoint || !m_a.ropeParent)
        throw std::invalid_argument("necklace: the rope template needs startPoint, endPoint and ropeParent");
}

void MakeNecklaceView::Setup(MakeNecklaceFacade& facade, PhysicsWorld& physics, const Module_LayerIndex& layers,
                             SequenceScheduler& scheduler, Node& ropePoint) {
    m_facade = &facade;
    m_facadeLife = facade.LifeToken();
    facade.View = this;
    facade.PearlOnRope.clear();
    // The node takes its final place before the chain is built, because the two rope ends are
    // anchored to the world and would not follow a later move.
    GetNode().SetParent(&ropePoint, false);
    GetNode().SetLocalPosition(Vec3(0));
    GetNode().SetLocalRotation(Quat(1, 0, 0, 0));

    Node& parent = ropeParent();
    RopeSettings s;
    s.linkCount = m_a.linkCount;
    s.linkLength = m_a.linkLength;
    s.linkRadius = m_a.linkRadius;
    s.linkMass = m_a.linkMass;
    s.drag = 2.0f;
    s.angularDrag = 2.0f;
    // The rope carries little: its two ends hold it and each gem sits on its own joint.
    s.solverIterations = 20;
    s.layer = layers.Rope;
    // The ends are converted to ropeParent's local space, the node on which the Rope component
    // sits.
    s.start = parent.InverseTransformPoint(startPoint().Position());
    s.end = parent.InverseTransformPoint(endPoint().Position());
    s.startAnchor = RopeAnchor::World();
    s.endAnchor = RopeAnchor::World();
    s.linkName = "Link_";
    s.onLinkCreated = m_a.dressLink;
    m_rope = &parent.AddComponent<Rope>(physics, s);
    m_rope->Build();

    m_twistLock = scheduler.After(TwistLockDelay, [this] {
        std::vector<ConfigurableJoint*> joints;
        ropeParent().GetComponentsInChildren(joints, true);
        for (ConfigurableJoint* j : joints) j->SetAngularYMotion(JointMotion::Locked);
    });
}

void MakeNecklaceView::OnDestroy() {
    // The delayed callback captures this, so it must not outlive the view.
    m_twistLock.Dispose();
    // The token is tested before the facade is touched, as the facade may already be gone. The
    // comparison keeps an old rope from unregistering a newer one.
    if (m_facade && !m_facadeLife.expired() && m_facade->View == this) m_facade->View = nullptr;
}
} // namespace atelier
