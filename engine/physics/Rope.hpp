#pragma once
// The rope kit: a chain of linked bodies under the node that carries the Rope component.
//
// Build() (run in Awake when not called earlier) makes settings.linkCount child nodes, in order
// from the start end, each with a Rigidbody, a SphereCollider on settings.layer and a
// ConfigurableJoint to its neighbour (link 0's joint ties it to the start anchor). The chain is laid
// out from settings.start: straight down when the far end is free, else towards settings.end —
// straight when the ends are as far apart as the rope is long, otherwise sagging under them.
// Both ends can be tied to the world (at their point) or to a body.
//
// Link frames: local Y runs along the chain (pointing back towards the start end); the joints
// have their angular Y as the twist about the chain and X/Z as the swing. Links get the inertia of
// a rod of their length (at least that of their sphere): with the sphere's alone the joints, which
// act a half link away from the centre, would swing them faster than the solver can follow.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
class PhysicsWorld;
class Rigidbody;
class ConfigurableJoint;
class Node;

struct RopeAnchor {
    enum class Kind { Free, World, Body };
    Kind kind = Kind::Free;
    Rigidbody* body = nullptr;

    static RopeAnchor Free() { return {}; }
    static RopeAnchor World() { return {Kind::World, nullptr}; }
    static RopeAnchor ToBody(Rigidbody& b) { return {Kind::Body, &b}; }
};

struct RopeSettings {
    int linkCount = 30;
    float linkLength = 0.02f;  // between neighbouring link centres
    float linkRadius = 0.008f; // sphere collider of each link
    float linkMass = 0.1f;
    float drag = 1.0f;
    float angularDrag = 1.0f;
    int layer = 0;
    int solverIterations = 60;       // for the rope's joints (see Joint::SetSolverIterations)
    float swingLimitDegrees = 35.0f; // angular X and Z between neighbours
    bool lockTwist = false;          // angular Y between neighbours
    bool interpolate = true;
    Vec3 start{0}; // in the rope node's space
    Vec3 end{0};   // used when the end is anchored
    RopeAnchor startAnchor = RopeAnchor::World();
    RopeAnchor endAnchor = RopeAnchor::Free();
    std::string linkName = "Link_";
    // Called for each new link after its physics parts are in (visuals, tags, ...).
    std::function<void(Node& link, int index)> onLinkCreated;
};

class Rope : public Component {
public:
    Rope(PhysicsWorld& world, RopeSettings settings);

    const RopeSettings& Settings() const { return m_settings; }
    void Build();
    bool IsBuilt() const { return m_built; }

    int LinkCount() const { return static_cast<int>(m_links.size()); }
    // Null once that link is destroyed.
    Node* Link(int index) const;
    Rigidbody* LinkBody(int index) const;
    // The joint of a link towards the start end (to the previous link, or the start anchor), and
    // the last link's joint to the end anchor; null once destroyed (a broken joint is destroyed).
    ConfigurableJoint* LinkJoint(int index) const;
    ConfigurableJoint* EndJoint() const;
    float RestLength() const { return m_settings.linkLength * static_cast<float>(m_settings.linkCount); }
    // How far neighbouring links are pulled apart beyond their laid-out spacing, as a share of it
    // (largest over the chain, physics poses; bending only brings them closer, so 0 while intact).
    float MaxStretch() const;

protected:
    void Awake() override;

private:
    std::vector<Vec3> LayoutPoints() const;
    PhysicsWorld* m_world;
    RopeSettings m_settings;
    std::vector<Node*> m_links;
    std::vector<std::weak_ptr<const void>> m_linkLives;
    ConfigurableJoint* m_endJoint = nullptr;
    std::weak_ptr<const void> m_endJointLife;
    float m_spacing = 0; // centre distance of neighbouring links as laid out
    bool m_built = false;
};
} // namespace atelier
