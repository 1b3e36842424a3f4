/*
 * Owns a forest of nodes through unique_ptr lists, roots here and children in their parents, and
 * runs lookups, updates and destruction over it. Destroy and QueueComponentDestroy only record raw
 * pointers; FlushDestroyed later turns them into OnDestroy calls and freed memory. Structural
 * edits take a new version from MarkStructureChanged. Update and LateUpdate compare that version
 * with the one their idle marks were made for, so RunUpdate can skip quiet subtrees.
 */
#include "engine/scene/Scene.hpp"

#include <algorithm>
#include <stdexcept>

namespace atelier {

Scene::Scene(std::string name, int buildIndex, bool activated)
    : m_name(std::move(name)), m_buildIndex(buildIndex), m_activated(activated) {}

Scene::~Scene() {
    m_pendingNodes.clear();
    m_pendingComponents.clear();
    // Destroy roots last to first so that later roots, which may refer to earlier ones, go first.
    while (!m_roots.empty()) m_roots.pop_back();
}

void Scene::Activate() {
    if (m_activated) return;
    m_activated = true;
    MarkStructureChanged();
    // Loops over a copy, since a root added while PropagateActive runs could reallocate m_roots.
    std::vector<Node*> roots;
    for (auto& r : m_roots) roots.push_back(r.get());
    for (auto* r : roots) r->PropagateActive(true);
}

void Scene::MarkStructureChanged() {
    // Shared by all scenes; the first value handed out is 1, so 0 means a scene not yet changed.
    static std::uint64_t next = 0;
    m_structure = ++next;
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    if (parent && &parent->GetScene() != this)
        throw std::invalid_argument("scene: parent of '" + name + "' belongs to another scene");
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node& ref = *node;
    Attach(std::move(node), parent);
    return ref;
}

// A negative index or one at or past the end appends: with three siblings, 1 inserts before the
// second and 3 goes last.
void Scene::Attach(std::unique_ptr<Node> node, Node* parent, int index) {
    node->m_parent = parent;
    auto& list = parent ? parent->m_children : m_roots;
    Node& ref = *node;
    MarkStructureChanged();
    if (index < 0 || index >= static_cast<int>(list.size())) list.push_back(std::move(node));
    else list.insert(list.begin() + index, std::move(node));
    ref.MarkLayoutDirty();
}

// Uses the node's own parent or scene, not this one, to find the owning list. The caller receives
// ownership, so dropping the result frees the whole subtree.
std::unique_ptr<Node> Scene::Detach(Node& node) {
    auto& list = node.m_parent ? node.m_parent->m_children : node.m_scene->m_roots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &node; });
    if (it == list.end()) throw std::logic_error("scene: node '" + node.m_name + "' not found under its parent");
    auto owned = std::move(*it);
    list.erase(it);
    node.m_scene->MarkStructureChanged();
    // Must come before m_parent is cleared, or the old parent could no longer be reached.
    if (node.m_parent) node.m_parent->MarkLayoutDirty();
    node.m_parent = nullptr;
    return owned;
}

// For "shop/door" the first live root named "shop" decides: if "door" is not under it, later roots
// of that name are not tried.
Node* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : m_roots) {
        if (r->Name() == first && !r->IsDestroyPending()) {
            if (slash == std::string_view::npos) return r.get();
            return r->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Node* Scene::FindDeep(std::string_view name) const {
    for (auto& r : m_roots) {
        if (r->Name() == name && !r->IsDestroyPending()) return r.get();
        if (auto p = r->FindDeep(name)) return p;
    }
    return nullptr;
}

void Scene::Destroy(Node& node) {
    if (node.m_destroyPending) return;
    node.m_destroyPending = true;
    MarkStructureChanged();
    m_pendingNodes.push_back(&node);
}

void Scene::DestroyImmediate(Node& node) {
    std::vector<Node*> stack{&node};
    // OnDisable and OnDestroy for the whole subtree before memory goes away.
    std::vector<Node*> order;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        order.push_back(n);
        for (auto& ch : n->m_children) stack.push_back(ch.get());
    }
    // Reversed, the order puts children before parents: A with children B and C is collected as A,
    // C, B and torn down as B, C, A.
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->DestroyImmediateComponents();
    // Purges queued pointers into the subtree while its nodes still exist, because the test reads
    // their parent links.
    std::erase_if(m_pendingComponents, [&](Component* c) {
        return c->m_node == &node || c->m_node->IsDescendantOf(node);
    });
    std::erase_if(m_pendingNodes, [&](Node* n) { return n != &node && n->IsDescendantOf(node); });
    std::erase(m_pendingNodes, &node);
    auto owned = node.m_scene->Detach(node);
    owned.reset();
}

void Scene::QueueComponentDestroy(Component& c) {
    MarkStructureChanged();
    if (std::find(m_pendingComponents.begin(), m_pendingComponents.end(), &c) == m_pendingComponents.end())
        m_pendingComponents.push_back(&c);
}

void Scene::FlushDestroyed() {
    // A call made from inside OnDestroy returns here; the outer loop picks up what was queued.
    if (m_flushing) return;
    m_flushing = true;
    // OnDestroy may queue more destroys; loop until quiet.
    while (!m_pendingComponents.empty() || !m_pendingNodes.empty()) {
        // Moved out first, so destroys queued by callbacks land in a fresh list for the next pass.
        auto comps = std::move(m_pendingComponents);
        m_pendingComponents.clear();
        for (Component* c : comps) {
            Node* n = c->m_node;
            if (c->m_destroyed) continue;
            n->DeactivateComponent(*c);
            c->m_destroyed = true;
            n->M_forgetLookups();
            if (c->m_awoken) c->OnDestroy();
            std::erase_if(n->m_components, [c](auto& p) { return p.get() == c; });
            // Repeated after the erase, because a lookup made during OnDestroy could still have
            // found c.
            n->M_forgetLookups();
            n->m_scene->MarkStructureChanged();
            n->MarkLayoutDirty();
        }
        auto nodes = std::move(m_pendingNodes);
        m_pendingNodes.clear();
        // Drop nodes whose ancestor is also pending: destroying the ancestor takes them along.
        for (Node* n : nodes) {
            bool coveredByAncestor = false;
            for (Node* p = n->m_parent; p; p = p->m_parent)
                if (p->m_destroyPending) coveredByAncestor = true;
            if (!coveredByAncestor) n->GetScene().DestroyImmediate(*n);
        }
    }
    m_flushing = false;
}

bool Scene::M_markIdle(Node& n) {
    // Inactive or pending nodes count as idle without visiting their children, since RunUpdate
    // turns back at them anyway. Otherwise every child is visited, even after one proves busy,
    // because each needs its own mark.
    bool idle = true;
    if (n.m_activeSelf && !n.m_destroyPending) {
        for (auto& c : n.m_components)
            if (c->m_enabled && !c->m_destroyed && c->m_awoken && (!c->m_started || c->m_hasUpdate || c->m_hasLateUpdate))
                idle = false;
        for (auto& child : n.m_children)
            if (!M_markIdle(*child)) idle = false;
    }
    n.m_updateIdle = idle;
    return idle;
}

void Scene::M_refreshIdle() {
    // A Start changes no version but can turn a node idle, hence the separate stale flag.
    if (!m_idleStale && m_idleVersion == m_structure) return;
    for (auto& r : m_roots) M_markIdle(*r);
    m_idleVersion = m_structure;
    m_idleStale = false;
}

void Scene::RunUpdate(Node& n, float dt, bool late) {
    if (!n.m_activeSelf || n.m_destroyPending) return;
    // Most of a scene is meshes, bones and pictures with nothing to update: their subtrees are passed
    // by, as long as nothing changed since they were marked (a change during this walk, too).
    if (n.m_updateIdle && m_idleVersion == m_structure) return;
    // Index loops: components or children added during an update are visited from the next frame.
    std::size_t count = n.m_components.size();
    // The second bound covers components removed during the loop.
    for (std::size_t i = 0; i < count && i < n.m_components.size(); ++i) {
        Component* c = n.m_components[i].get();
        if (!c->m_enabled || c->m_destroyed || !c->m_awoken) continue;
        if (!late) {
            if (!c->m_started) {
                c->m_started = true;
                m_idleStale = true;
                c->Start();
                // Start may have disabled or destroyed its own component, which then gets no
                // Update.
                if (c->m_destroyed || !c->m_enabled || !n.ActiveInHierarchy()) continue;
            }
            c->Update(dt);
        } else if (c->m_started) {
            c->LateUpdate(dt);
        }
    }
    std::size_t kids = n.m_children.size();
    for (std::size_t i = 0; i < kids && i < n.m_children.size(); ++i) RunUpdate(*n.m_children[i], dt, late);
}

void Scene::Update(float dt) {
    if (!m_activated) return;
    M_refreshIdle();
    std::size_t count = m_roots.size();
    for (std::size_t i = 0; i < count && i < m_roots.size(); ++i) RunUpdate(*m_roots[i], dt, false);
}

void Scene::LateUpdate(float dt) {
    if (!m_activated) return;
    M_refreshIdle();
    std::size_t count = m_roots.size();
    for (std::size_t i = 0; i < count && i < m_roots.size(); ++i) RunUpdate(*m_roots[i], dt, true);
}

void Scene::ForEachNode(const std::function<void(Node&)>& fn) const {
    std::vector<Node*> stack;
    // Pushed in reverse so that nodes pop in list order. Children are read after fn returns, so fn
    // must not free its node.
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        fn(*n);
        for (auto it = n->m_children.rbegin(); it != n->m_children.rend(); ++it) stack.push_back(it->get());
    }
}

std::size_t Scene::NodeCount() const {
    std::size_t n = 0;
    // Counts inactive and pending nodes too, as the walk filters nothing.
    ForEachNode([&](Node&) { ++n; });
    return n;
}
} // namespace atelier
