/*
 * Maps clip tracks and curves to slots, then blends weighted samples into those slots and writes
 * the result to scene nodes. Bind creates or reuses slots, Resolve looks up their nodes and
 * records rest poses, and then each frame runs BeginPose, AddClip per clip and ApplyPose. Slots
 * are plain indices into two vectors, so they stay valid until Clear. Node pointers are paired
 * with life tokens, which are checked before a node is touched, so nodes may be destroyed between
 * frames.
 */
#include "engine/anim/AnimationBindings.hpp"

#include "engine/anim/AnimatedPropertyReceiver.hpp"
#include "engine/scene/Node.hpp"

namespace atelier {
namespace {
constexpr std::string_view kActive = "active";

// An empty base and path give "(self)"; "Rig" and "Hand" give "Rig/Hand".
std::string Describe(std::string_view base, std::string_view path) {
    if (base.empty()) return std::string(path.empty() ? "(self)" : path);
    return path.empty() ? std::string(base) : std::string(base) + "/" + std::string(path);
}

// q and -q are the same rotation, but adding opposite signs would cancel out. Flipping q into the
// half-space of the sum makes the blend take the shorter way; against a zero sum the dot product
// is 0 and q stays as it is.
Vec4 Aligned(const Vec4& sum, const Quat& q) {
    Vec4 v(q.x, q.y, q.z, q.w);
    return glm::dot(sum, v) < 0 ? -v : v;
}
} // namespace

// Slots survive a change of root, so ClipSlots already handed out remain usable, but they have no
// nodes until Resolve runs again.
void AnimationBindings::SetRoot(Node* root) {
    m_root = root;
    m_rootLife = root ? root->LifeToken() : std::weak_ptr<const void>{};
    m_resolved = false;
    for (auto& t : m_transforms) t.node = nullptr;
    for (auto& p : m_properties) p.node = nullptr, p.receiver = nullptr;
}

// Invalidates every ClipSlots handed out so far, so clips must be bound again; the root is kept.
void AnimationBindings::Clear() {
    m_transforms.clear();
    m_properties.clear();
    m_resolved = false;
}

int AnimationBindings::TransformSlot(std::string_view base, std::string_view path) {
    for (std::size_t i = 0; i < m_transforms.size(); ++i)
        if (m_transforms[i].base == base && m_transforms[i].path == path) return static_cast<int>(i);
    Transform t;
    t.base = base;
    t.path = path;
    m_transforms.push_back(std::move(t));
    // Only a new slot forces another Resolve; finding an existing one leaves the resolved state
    // alone.
    m_resolved = false;
    return static_cast<int>(m_transforms.size() - 1);
}

int AnimationBindings::PropertySlot(std::string_view base, std::string_view path, std::string_view property) {
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        auto& p = m_properties[i];
        if (p.base == base && p.path == path && p.property == property) return static_cast<int>(i);
    }
    Property p;
    p.base = base;
    p.path = path;
    p.property = property;
    m_properties.push_back(std::move(p));
    m_resolved = false;
    return static_cast<int>(m_properties.size() - 1);
}

AnimationBindings::ClipSlots AnimationBindings::Bind(const AnimationClip& clip, std::string_view base) {
    ClipSlots slots;
    for (auto& track : clip.Tracks()) {
        int s = TransformSlot(base, track.path);
        auto& t = m_transforms[static_cast<std::size_t>(s)];
        // Flags are merged with or because several clips can share a slot, and a channel counts as
        // animated if one of them has keys for it.
        t.animatesPosition |= !track.position.Empty();
        t.animatesRotation |= !track.rotation.Empty();
        t.animatesScale |= !track.scale.Empty();
        slots.tracks.push_back(s);
    }
    for (auto& curve : clip.Curves()) slots.curves.push_back(PropertySlot(base, curve.path, curve.property));
    return slots;
}

// The exact path wins. The deep search is a fallback for single names, so "Hand" may match at any
// depth, while a missing "Arm/Hand" gives null.
Node* AnimationBindings::FindPath(Node& base, std::string_view path) {
    if (path.empty()) return &base;
    if (Node* n = base.Find(path)) return n;
    if (path.find('/') == std::string_view::npos) return base.FindDeep(path);
    return nullptr;
}

void AnimationBindings::Resolve() {
    // Set even if some nodes are not found: it means the lookup was done, and Missing tells what
    // it did not find.
    m_resolved = true;
    Node* root = Live(m_root, m_rootLife);
    auto find = [&](const std::string& base, const std::string& path) -> Node* {
        if (!root) return nullptr;
        Node* b = base.empty() ? root : FindPath(*root, base);
        return b ? FindPath(*b, path) : nullptr;
    };
    for (auto& t : m_transforms) {
        t.node = find(t.base, t.path);
        t.life = t.node ? t.node->LifeToken() : std::weak_ptr<const void>{};
        if (t.node) {
            // The rest pose is whatever the node holds at this moment, so resolving again in
            // mid-animation takes the animated pose as the new rest.
            t.restPosition = t.node->LocalPosition();
            t.restRotation = t.node->LocalRotation();
            t.restScale = t.node->LocalScale();
        }
    }
    for (auto& p : m_properties) {
        p.node = find(p.base, p.path);
        p.life = p.node ? p.node->LifeToken() : std::weak_ptr<const void>{};
        // The receiver is looked up on the first write, in SetProperty.
        p.receiver = nullptr;
    }
}

Node* AnimationBindings::Live(Node* node, const std::weak_ptr<const void>& life) const {
    return node && !life.expired() ? node : nullptr;
}

std::vector<std::string> AnimationBindings::Missing() const {
    std::vector<std::string> out;
    for (auto& t : m_transforms)
        if (!Live(t.node, t.life)) out.push_back(Describe(t.base, t.path));
    for (auto& p : m_properties)
        if (!Live(p.node, p.life)) out.push_back(Describe(p.base, p.path) + ":" + p.property);
    return out;
}

Node* AnimationBindings::TransformNode(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_transforms.size()) return nullptr;
    auto& t = m_transforms[static_cast<std::size_t>(slot)];
    return Live(t.node, t.life);
}

void AnimationBindings::BeginPose() {
    for (auto& t : m_transforms) {
        // Rotation starts from zero, not identity, so the first sample is added without bias.
        t.position = Vec3(0);
        t.rotation = Vec4(0);
        t.scale = Vec3(0);
        t.positionWeight = t.rotationWeight = t.scaleWeight = 0;
    }
    for (auto& p : m_properties) p.value = p.weight = 0;
}

void AnimationBindings::AddClip(const AnimationClip& clip, const ClipSlots& slots, float clipTime, float weight, int lockHorizontalSlot) {
    // Written as a negation so that a NaN weight is rejected along with zero and negative ones.
    if (!(weight > 0)) return;
    const auto& tracks = clip.Tracks();
    for (std::size_t i = 0; i < tracks.size() && i < slots.tracks.size(); ++i) {
        const NodeTrack& track = tracks[i];
        Transform& t = m_transforms[static_cast<std::size_t>(slots.tracks[i])];
        if (!t.node) continue;
        if (!track.position.Empty()) {
            Vec3 p = track.position.Evaluate(clipTime);
            // Only x and z are pinned to the first key; vertical motion still comes from the clip.
            if (slots.tracks[i] == lockHorizontalSlot) {
                const Vec3 start = track.position.Keys().front().value;
                p.x = start.x;
                p.z = start.z;
            }
            t.position += p * weight;
            t.positionWeight += weight;
        }
        if (!track.rotation.Empty()) {
            t.rotation += Aligned(t.rotation, track.rotation.Evaluate(clipTime)) * weight;
            t.rotationWeight += weight;
        }
        if (!track.scale.Empty()) {
            t.scale += track.scale.Evaluate(clipTime) * weight;
            t.scaleWeight += weight;
        }
    }
    const auto& curves = clip.Curves();
    for (std::size_t i = 0; i < curves.size() && i < slots.curves.size(); ++i) {
        Property& p = m_properties[static_cast<std::size_t>(slots.curves[i])];
        if (curves[i].curve.Empty()) continue;
        p.value += curves[i].curve.Evaluate(clipTime) * weight;
        p.weight += weight;
    }
}

void AnimationBindings::ApplyPose(bool fillRest) {
    for (auto& t : m_transforms) {
        Node* node = Live(t.node, t.life);
        if (!node) continue;
        if (t.animatesPosition && (fillRest || t.positionWeight > 0)) {
            Vec3 p = t.position;
            // With fillRest, a weight of 0.25 leaves 0.75 for the rest position, and a total of 2
            // is divided by 2. Without it the sum is always divided by its weight, which the
            // condition above guarantees to be positive.
            if (fillRest && t.positionWeight < 1) p += t.restPosition * (1 - t.positionWeight);
            else if (!fillRest || t.positionWeight > 1) p /= t.positionWeight;
            node->SetLocalPosition(p);
        }
        if (t.animatesRotation && (fillRest || t.rotationWeight > 0)) {
            Vec4 q = t.rotation;
            if (fillRest && t.rotationWeight < 1) q += Aligned(q, t.restRotation) * (1 - t.rotationWeight);
            // Normalising the length replaces the division by weight. If opposing samples nearly
            // cancel, the sum has no usable direction and the node keeps its rotation.
            const float len = glm::length(q);
            if (len > 1e-8f) node->SetLocalRotation(Quat(q.w / len, q.x / len, q.y / len, q.z / len));
        }
        if (t.animatesScale && (fillRest || t.scaleWeight > 0)) {
            Vec3 s = t.scale;
            if (fillRest && t.scaleWeight < 1) s += t.restScale * (1 - t.scaleWeight);
            else if (!fillRest || t.scaleWeight > 1) s /= t.scaleWeight;
            node->SetLocalScale(s);
        }
    }
    // Properties have no rest value, so fillRest does not affect them: a single curve at weight
    // 0.3 still writes its full value.
    for (auto& p : m_properties)
        if (p.weight > 0) SetProperty(p, p.value / p.weight);
}

void AnimationBindings::SetProperty(Property& p, float value) {
    Node* node = Live(p.node, p.life);
    if (!node) return;
    if (p.property == kActive) {
        node->SetActive(value > 0.5f);
        return;
    }
    // The receiver that accepted last time is tried first, sparing the scan over components. If it
    // is gone or refuses the name, the scan below picks the first component that accepts, and if
    // none does the value is dropped.
    if (p.receiver && !p.receiverLife.expired() && p.receiver->SetAnimatedFloat(p.property, value)) return;
    p.receiver = nullptr;
    for (const auto& c : node->Components()) {
        auto* r = dynamic_cast<AnimatedPropertyReceiver*>(c.get());
        if (!r || !r->SetAnimatedFloat(p.property, value)) continue;
        p.receiver = r;
        // The token comes from the component, since the receiver interface has none of its own.
        p.receiverLife = c->LifeToken();
        return;
    }
}
} // namespace atelier
