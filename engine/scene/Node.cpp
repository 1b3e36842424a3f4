/*
 * Keeps a tree of nodes consistent while its shape, activity, transforms and components change.
 * Parents own their children through unique_ptr, parentless nodes sit in the scene's root list,
 * and reparenting moves that ownership through the scene. Activity changes walk down the tree and
 * end in ActivateComponent or DeactivateComponent, which deliver lifecycle callbacks once the
 * scene is activated. Transform setters only mark the subtree stale; LocalToWorld rebuilds
 * matrices on demand, parents first.
 */
#include "engine/scene/Node.hpp"

#include "engine/scene/Scene.hpp"

#include <algorithm>
#include <stdexcept>

namespace atelier {

// The flag is stored even when no callback can run yet; ActivateComponent reads it later, when the
// node becomes active.
void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!m_node || m_destroyed) return;
    m_node->GetScene().MarkStructureChanged();
    if (m_node->ActiveInHierarchy() && m_node->GetScene().IsActivated()) {
        if (enabled) m_node->ActivateComponent(*this);
        else m_node->DeactivateComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_node && m_node->ActiveInHierarchy();
}

Node::Node(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

Node::~Node() {
    // Children first, then own components, so that no component outlives its node's subtree.
    m_children.clear();
    for (auto& c : m_components) {
        if (!c->m_destroyed) {
            // Set before OnDestroy, and the lookup cache dropped with it, so a GetComponent call
            // made inside the callback no longer finds this component.
            c->m_destroyed = true;
            M_forgetLookups();
            if (c->m_awoken) c->OnDestroy();
        }
    }
    m_components.clear();
    M_forgetLookups();
}

void Node::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("scene: layer " + std::to_string(layer) + " outside 0..31");
    m_layer = layer;
}

// The range check runs on this node before a child is touched, so a bad layer throws with the
// whole subtree unchanged.
void Node::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& c : m_children) c->SetLayerRecursively(layer);
}

void Node::SetName(std::string name) {
    m_name = std::move(name);
    m_scene->MarkStructureChanged();
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_activeSelf) return false;
    return true;
}

void Node::MarkLayoutDirty() {
    for (Node* n = this; n; n = n->m_parent) n->m_layoutDirty = true;
}

void Node::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Hierarchy activity is compared before and after because the own flag may not matter: under
    // an inactive parent both values are false and no callback runs.
    bool wasActive = ActiveInHierarchy();
    m_activeSelf = active;
    MarkLayoutDirty();
    m_scene->MarkStructureChanged();
    bool isActive = ActiveInHierarchy();
    if (wasActive != isActive && m_scene->IsActivated()) PropagateActive(isActive);
}

void Node::PropagateActive(bool becameActive, bool top) {
    // Below the changed node, an inactive child was already inactive and stays so.
    if (!top && !m_activeSelf) return;
    // Iterate over copies: a component's callback may add components or children.
    std::vector<Component*> comps;
    for (auto& c : m_components) comps.push_back(c.get());
    for (auto* c : comps) {
        if (becameActive) ActivateComponent(*c);
        else DeactivateComponent(*c);
    }
    std::vector<Node*> kids;
    for (auto& ch : m_children) kids.push_back(ch.get());
    for (auto* k : kids) k->PropagateActive(becameActive, false);
}

// Awake runs even for a disabled component, once; OnEnable waits for the enabled flag. The
// conditions are tested after Awake because Awake itself may disable the component or deactivate
// the node.
void Node::ActivateComponent(Component& c) {
    if (c.m_destroyed) return;
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
    }
    if (c.m_enabled && !c.m_enabledCalled && !c.m_destroyed && ActiveInHierarchy()) {
        c.m_enabledCalled = true;
        c.OnEnable();
    }
}

void Node::DeactivateComponent(Component& c) {
    if (c.m_enabledCalled) {
        // Cleared before the callback, so a nested deactivation from inside OnDisable does not
        // deliver it twice.
        c.m_enabledCalled = false;
        c.OnDisable();
    }
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
    c->m_node = this;
    Component& ref = *c;
    m_components.push_back(std::move(c));
    M_forgetLookups();
    MarkLayoutDirty();
    m_scene->MarkStructureChanged();
    if (m_scene->IsActivated() && ActiveInHierarchy()) ActivateComponent(ref);
}

// Only queues the component with the scene, so it stays usable until the scene processes the
// queue. A component of another node, or one already destroyed, is ignored.
void Node::DestroyComponent(Component& c) {
    if (c.m_node != this || c.m_destroyed) return;
    m_scene->QueueComponentDestroy(c);
}

void Node::DestroyImmediateComponents() {
    m_scene->MarkStructureChanged();
    for (auto& c : m_components) {
        // Destroyed entries stay in the list, so a second call skips them, as does the destructor.
        if (c->m_destroyed) continue;
        DeactivateComponent(*c);
        c->m_destroyed = true;
        M_forgetLookups();
        if (c->m_awoken) c->OnDestroy();
    }
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    if (newParent == this || (newParent && newParent->IsDescendantOf(*this)))
        throw std::invalid_argument("scene: cannot parent '" + m_name + "' under itself or its subtree");
    // World matrix and activity must be read before Detach, while the old parent chain is still in
    // place.
    Mat4 world = LocalToWorld();
    bool wasActive = ActiveInHierarchy();
    Scene* target = newParent ? newParent->m_scene : m_scene;
    auto self = m_scene->Detach(*this);
    if (target != m_scene) {
        // The whole subtree gets the new scene pointer before Attach; an explicit stack replaces
        // recursion.
        std::vector<Node*> stack{this};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            n->m_scene = target;
            for (auto& ch : n->m_children) stack.push_back(ch.get());
        }
    }
    target->Attach(std::move(self), newParent);
    if (worldPositionStays) {
        // Solves parentWorld * local = oldWorld for local, then splits it: column 3 is the
        // position, the lengths of columns 0 to 2 are the scale, and the columns divided by those
        // lengths form the rotation. A column (0, 2, 0) gives scale 2 and axis (0, 1, 0). A zero
        // length divides by 1 instead, avoiding NaN.
        Mat4 parentInv = newParent ? newParent->WorldToLocal() : Mat4(1);
        Mat4 local = parentInv * world;
        m_localPosition = Vec3(local[3]);
        Vec3 sx(local[0]), sy(local[1]), sz(local[2]);
        m_localScale = Vec3(glm::length(sx), glm::length(sy), glm::length(sz));
        Mat3 rot(sx / (m_localScale.x == 0 ? 1 : m_localScale.x), sy / (m_localScale.y == 0 ? 1 : m_localScale.y),
                 sz / (m_localScale.z == 0 ? 1 : m_localScale.z));
        m_localRotation = glm::normalize(glm::quat_cast(rot));
    }
    // Comes before PropagateActive so that callbacks read the new world transform.
    MarkTransformDirty();
    bool isActive = ActiveInHierarchy();
    if (wasActive != isActive && m_scene->IsActivated()) PropagateActive(isActive);
}

int Node::SiblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    int cur = SiblingIndex();
    if (cur < 0) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // Clamped after removal, so the index is the final position: in A B C D, moving A to 2 gives B
    // C A D, and index 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    MarkLayoutDirty();
    m_scene->MarkStructureChanged();
}

// For "a/b", the first pass moves to child a and leaves "b", the second moves to b. The first
// matching name is taken without backtracking to a later sibling of the same name. An empty path
// gives null.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& ch : cur->m_children)
            if (ch->m_name == part && !ch->m_destroyPending) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

Node* Node::FindDeep(std::string_view name) const {
    for (auto& ch : m_children) {
        if (ch->m_name == name && !ch->m_destroyPending) return ch.get();
        if (auto p = ch->FindDeep(name)) return p;
    }
    return nullptr;
}

std::string Node::Path() const {
    std::string p = m_name;
    for (Node* n = m_parent; n; n = n->m_parent) p = n->m_name + "/" + p;
    return p;
}

bool Node::IsDescendantOf(const Node& other) const {
    for (Node* n = m_parent; n; n = n->m_parent)
        if (n == &other) return true;
    return false;
}

void Node::SetLocalPosition(const Vec3& p) {
    m_localPosition = p;
    MarkTransformDirty();
}
void Node::SetLocalRotation(const Quat& q) {
    m_localRotation = glm::normalize(q);
    MarkTransformDirty();
}
void Node::SetLocalScale(const Vec3& s) {
    m_localScale = s;
    MarkTransformDirty();
}

// Descends even if this node is already stale, so the version of each node below grows with every
// change.
void Node::MarkTransformDirty() {
    m_worldDirty = true;
    ++m_transformVersion;
    for (auto& c : m_children) c->MarkTransformDirty();
}

std::uint64_t Node::TransformVersion() const { return m_transformVersion; }

const Mat4& Node::LocalToWorld() const {
    if (m_worldDirty) {
        Mat4 local = glm::translate(Mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                     glm::scale(Mat4(1), m_localScale);
        m_world = m_parent ? m_parent->LocalToWorld() * local : local;
        m_worldDirty = false;
    }
    return m_world;
}

// Multiplies local rotations from the root down, leaving scale out, so it needs no matrix
// decomposition.
Quat Node::Rotation() const {
    Quat q = m_localRotation;
    for (Node* n = m_parent; n; n = n->m_parent) q = n->m_localRotation * q;
    return q;
}

// A per-axis product that ignores rotation: x scales of 2 on the parent and 3 here give 6.
Vec3 Node::LossyScale() const {
    Vec3 s = m_localScale;
    for (Node* n = m_parent; n; n = n->m_parent) s *= n->m_localScale;
    return s;
}

void Node::SetPosition(const Vec3& world) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

// World rotation is parent * local, so the local one is inverse(parent) * world, in that order
// since quaternion products do not commute.
void Node::SetRotation(const Quat& world) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * world : world);
}
} // namespace atelier
