/*
 * Turns a set of rope settings into a chain of physics links and then answers queries about it.
 * Settings are checked on construction, long before any node exists. Build() asks LayoutPoints()
 * for positions in the rope node's space, creates the links in order from the start end, and ties
 * each to the one before it. Nodes and the end joint are kept as raw pointers beside life tokens,
 * so the lookup methods test the token before handing a pointer out. MaxStretch() compares current
 * body distances with the spacing measured during Build().
 */
#include "engine/physics/Rope.hpp"

#include "engine/physics/ConfigurableJoint.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {

// Throws std::invalid_argument on the first bad setting. The checks read m_settings because the
// parameter has already been moved from.
Rope::Rope(PhysicsWorld& world, RopeSettings settings) : m_world(&world), m_settings(std::move(settings)) {
    const RopeSettings& s = m_settings;
    auto fail = [](const std::string& what) { throw std::invalid_argument("rope: " + what); };
    if (s.linkCount < 1) fail("needs at least one link, got " + std::to_string(s.linkCount));
    // The negated comparison also catches NaN, which fails every ordering test; isfinite then
    // rejects infinity.
    if (!(s.linkLength > 0) || !std::isfinite(s.linkLength)) fail("link length must be positive, got " + std::to_string(s.linkLength));
    if (!(s.linkRadius > 0) || !std::isfinite(s.linkRadius)) fail("link radius must be positive, got " + std::to_string(s.linkRadius));
    if (!(s.linkMass > 0) || !std::isfinite(s.linkMass)) fail("link mass must be positive, got " + std::to_string(s.linkMass));
    if (s.layer < 0 || s.layer > 31) fail("layer " + std::to_string(s.layer) + " outside 0..31");
    if (s.solverIterations < 0) fail("solver iterations must be >= 0, got " + std::to_string(s.solverIterations));
    if (s.startAnchor.kind == RopeAnchor::Kind::Body && !s.startAnchor.body) fail("start anchor names no body");
    if (s.endAnchor.kind == RopeAnchor::Kind::Body && !s.endAnchor.body) fail("end anchor names no body");
}

void Rope::Awake() { Build(); }

// Points every half link along the rope, in the rope node's space: even indices are the joints
// (and both tips), odd ones the link centres.
std::vector<Vec3> Rope::LayoutPoints() const {
    const int n = m_settings.linkCount;
    const float total = m_settings.linkLength * static_cast<float>(n);
    const Vec3 a = m_settings.start;
    Vec3 gravity = m_world->Gravity();
    Vec3 down = glm::length(gravity) > 1e-6f ? glm::normalize(gravity) : Vec3(0, -1, 0);
    // Points are laid out in the node's space, so the gravity direction has to be turned into it
    // as well.
    down = glm::inverse(GetNode().Rotation()) * down;
    // n links need 2n + 1 points: 3 links give 7, with joints and tips at 0, 2, 4, 6 and centres
    // at 1, 3, 5.
    std::vector<Vec3> pts(static_cast<std::size_t>(2 * n + 1));
    auto at = [&](int k) { return static_cast<float>(k) / static_cast<float>(2 * n); };

    if (m_settings.endAnchor.kind == RopeAnchor::Kind::Free) {
        for (int k = 0; k <= 2 * n; ++k) pts[static_cast<std::size_t>(k)] = a + down * (total * at(k));
        return pts;
    }
    const Vec3 b = m_settings.end;
    const float gap = glm::length(b - a);
    // A gap at or beyond the rope's length spreads the links evenly over it, so their spacing can
    // exceed linkLength: 30 links of 0.02 across a gap of 0.9 sit 0.03 apart.
    if (gap >= total * (1 - 1e-4f)) {
        for (int k = 0; k <= 2 * n; ++k) pts[static_cast<std::size_t>(k)] = glm::mix(a, b, at(k));
        return pts;
    }
    // Longer than the gap: hang it as a parabola below the line between the ends whose arc length
    // is the rope's, then walk it in equal steps of arc.
    Vec3 dir = gap > 1e-6f ? (b - a) / gap : Vec3(0);
    // Sag direction: the part of down at right angles to the line between the ends. When the ends
    // coincide dir is zero, so this is down itself and the rope hangs as a doubled strand.
    Vec3 side = down - dir * glm::dot(down, dir);
    // With one end straight above the other nothing is left of down, so any perpendicular serves.
    // The second axis is for a dir close to X, where the first cross product would nearly vanish.
    if (glm::length(side) < 1e-4f) side = std::abs(dir.x) < 0.9f ? glm::cross(dir, Vec3(1, 0, 0)) : glm::cross(dir, Vec3(0, 0, 1));
    side = glm::normalize(side);
    constexpr int kSamples = 512;
    // The offset is zero at both ends and peaks at h in the middle; at t = 0.25 it is 0.75 h.
    auto curve = [&](float t, float h) { return glm::mix(a, b, t) + side * (h * 4 * t * (1 - t)); };
    auto arc = [&](float h) {
        float len = 0;
        Vec3 p = curve(0, h);
        for (int i = 1; i <= kSamples; ++i) {
            Vec3 q = curve(static_cast<float>(i) / kSamples, h);
            len += glm::length(q - p);
            p = q;
        }
        return len;
    };
    // Bisects for the sag depth. Arc length grows with h, and the bounds bracket the answer: h = 0
    // gives the gap, which is shorter than the rope, while h = total gives at least twice the
    // rope's length, down and back.
    float lo = 0, hi = total;
    for (int it = 0; it < 60; ++it) {
        float mid = 0.5f * (lo + hi);
        (arc(mid) < total ? lo : hi) = mid;
    }
    const float h = 0.5f * (lo + hi);
    std::vector<float> cumulative(kSamples + 1, 0);
    std::vector<Vec3> samples(kSamples + 1);
    samples[0] = curve(0, h);
    for (int i = 1; i <= kSamples; ++i) {
        samples[static_cast<std::size_t>(i)] = curve(static_cast<float>(i) / kSamples, h);
        cumulative[static_cast<std::size_t>(i)] =
            cumulative[static_cast<std::size_t>(i - 1)] + glm::length(samples[static_cast<std::size_t>(i)] - samples[static_cast<std::size_t>(i - 1)]);
    }
    // Steps are shares of the sampled length rather than of total, so the last point lands on the
    // end despite rounding in the search.
    const float arcTotal = cumulative.back();
    // Starts at 1 so that seg - 1 is valid, and only moves forward because s grows with k.
    std::size_t seg = 1;
    for (int k = 0; k <= 2 * n; ++k) {
        float s = arcTotal * at(k);
        while (seg < cumulative.size() - 1 && cumulative[seg] < s) ++seg;
        float span = cumulative[seg] - cumulative[seg - 1];
        float t = span > 0 ? (s - cumulative[seg - 1]) / span : 0;
        pts[static_cast<std::size_t>(k)] = glm::mix(samples[seg - 1], samples[seg], std::clamp(t, 0.0f, 1.0f));
    }
    return pts;
}

void Rope::Build() {
    if (m_built) return;
    // Set before any link is made, so a call from onLinkCreated returns at once, as does Awake()
    // after an explicit Build().
    m_built = true;
    const RopeSettings& s = m_settings;
    Node& rope = GetNode();
    Scene& scene = rope.GetScene();
    const std::vector<Vec3> pts = LayoutPoints();
    auto point = [&](int k) { return pts[static_cast<std::size_t>(k)]; };
    m_spacing = 0;
    // Averages the straight distance between successive joints, since a stretched layout or a
    // curved one does not give exactly linkLength.
    for (int i = 0; i < s.linkCount; ++i) m_spacing += glm::length(point(2 * i + 2) - point(2 * i));
    m_spacing /= static_cast<float>(s.linkCount);

    auto anchorTo = [&](ConfigurableJoint& j, const RopeAnchor& anchor) {
        j.SetConnectedBody(anchor.kind == RopeAnchor::Kind::Body ? anchor.body : nullptr);
        // Ends turn freely about their anchor; only the links bend against each other.
        for (JointAxis ax : {JointAxis::X, JointAxis::Y, JointAxis::Z}) j.SetAngularMotion(ax, JointMotion::Free);
    };

    Rigidbody* previous = nullptr;
    for (int i = 0; i < s.linkCount; ++i) {
        Vec3 tip0 = point(2 * i), centre = point(2 * i + 1), tip1 = point(2 * i + 2);
        Vec3 along = tip1 - tip0;
        Vec3 dir = glm::length(along) > 1e-7f ? glm::normalize(along) : Vec3(0, -1, 0);
        // glm::rotation needs unit vectors, hence the normalised dir and its fallback. A rope
        // hanging along -Y gets the identity rotation.
        Quat rot = glm::rotation(Vec3(0, 1, 0), -dir); // local Y points back to the start end

        Node& link = scene.CreateNode(s.linkName + std::to_string(i), &rope);
        link.SetLayer(s.layer);
        link.SetLocalPosition(centre);
        link.SetLocalRotation(rot);
        auto& body = link.AddComponent<Rigidbody>(*m_world);
        body.SetMass(s.linkMass);
        body.SetDrag(s.drag);
        body.SetAngularDrag(s.angularDrag);
        body.SetInterpolate(s.interpolate);
        // With the default sizes the length term wins, 0.0004 against 0.0000256 for the sphere,
        // giving 0.1 * 0.0004 = 0.00004 about every axis.
        float inertia = s.linkMass * std::max(s.linkLength * s.linkLength, 0.4f * s.linkRadius * s.linkRadius);
        body.SetInertiaTensor(Vec3(inertia));
        link.AddComponent<SphereCollider>(*m_world, s.linkRadius);
        // A free start leaves link 0 without a joint towards the start.
        if (i > 0 || s.startAnchor.kind != RopeAnchor::Kind::Free) {
            auto& joint = link.AddComponent<ConfigurableJoint>(*m_world);
            // The joint sits at the link's start-side tip, expressed in the link's own frame: (0,
            // 0.01, 0) for a default rope hanging straight.
            joint.SetAnchor(glm::inverse(rot) * (tip0 - centre));
            joint.SetSolverIterations(s.solverIterations);
            if (i > 0) {
                joint.SetConnectedBody(previous);
                joint.SetAngularLimit(JointAxis::X, -s.swingLimitDegrees, s.swingLimitDegrees);
                joint.SetAngularLimit(JointAxis::Z, -s.swingLimitDegrees, s.swingLimitDegrees);
                joint.SetAngularXMotion(JointMotion::Limited);
                joint.SetAngularZMotion(JointMotion::Limited);
                joint.SetAngularYMotion(s.lockTwist ? JointMotion::Locked : JointMotion::Free);
            } else {
                anchorTo(joint, s.startAnchor);
            }
        }
        m_links.push_back(&link);
        m_linkLives.push_back(link.LifeToken());
        previous = &body;
        // The link is already registered, so Link(i) works inside the callback. Later links and
        // the end joint do not exist yet.
        if (s.onLinkCreated) s.onLinkCreated(link, i);
    }
    if (s.endAnchor.kind != RopeAnchor::Kind::Free) {
        // The end joint goes on the last link as a second joint, at its far tip. A one-link rope
        // can therefore carry both anchors on the same node.
        Node& last = *m_links.back();
        Vec3 centre = point(2 * s.linkCount - 1), tip = point(2 * s.linkCount);
        auto& joint = last.AddComponent<ConfigurableJoint>(*m_world);
        joint.SetAnchor(glm::inverse(last.LocalRotation()) * (tip - centre));
        joint.SetSolverIterations(s.solverIterations);
        anchorTo(joint, s.endAnchor);
        m_endJoint = &joint;
        m_endJointLife = joint.LifeToken();
    }
}

// Gives null for an index out of range too, which before Build() is every index.
Node* Rope::Link(int index) const {
    if (index < 0 || index >= LinkCount() || m_linkLives[static_cast<std::size_t>(index)].expired()) return nullptr;
    return m_links[static_cast<std::size_t>(index)];
}

Rigidbody* Rope::LinkBody(int index) const {
    Node* n = Link(index);
    return n ? n->GetComponent<Rigidbody>() : nullptr;
}

ConfigurableJoint* Rope::LinkJoint(int index) const {
    Node* n = Link(index);
    if (!n) return nullptr;
    ConfigurableJoint* end = EndJoint();
    // The last link may hold the end joint as well, so that one is skipped to find the joint
    // towards the start.
    for (auto* j : n->GetComponents<ConfigurableJoint>())
        if (j != end) return j;
    return nullptr;
}

ConfigurableJoint* Rope::EndJoint() const { return m_endJointLife.expired() ? nullptr : m_endJoint; }

float Rope::MaxStretch() const {
    float worst = 0;
    for (int i = 1; i < LinkCount(); ++i) {
        Rigidbody* a = LinkBody(i - 1);
        Rigidbody* b = LinkBody(i);
        // A destroyed link drops both pairs it belongs to, so only surviving neighbours are
        // measured.
        if (!a || !b) continue;
        float d = glm::length(b->Position() - a->Position());
        // A spacing of 0.02 pulled to 0.025 gives 0.25. Pairs closer than the spacing come out
        // negative and lose to the initial 0.
        worst = std::max(worst, (d - m_spacing) / m_spacing);
    }
    return worst;
}
} // namespace atelier
