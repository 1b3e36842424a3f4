#pragma once
// A scene: a forest of nodes that runs the components' lifecycle. Destruction of nodes and components
// is deferred to FlushDestroyed, the one point of the frame where the graph shrinks.
#include "engine/scene/Node.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
class Scene {
public:
    Scene(std::string name, int buildIndex, bool activated = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    int BuildIndex() const { return m_buildIndex; }

    // A scene whose activation is held back keeps its nodes dormant: no Awake, OnEnable or Update.
    bool IsActivated() const { return m_activated; }
    void Activate();

    Node& CreateNode(std::string name, Node* parent = nullptr);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return m_roots; }
    // A root by name, or a path "root/child/...".
    Node* Find(std::string_view path) const;
    Node* FindDeep(std::string_view name) const;
    template <class T> T* FindComponent(bool includeInactive = true) const {
        for (auto& r : m_roots)
            if (auto p = r->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> FindComponents(bool includeInactive = true) const {
        std::vector<T*> out;
        for (auto& r : m_roots) r->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // Marks a node (and its subtree) for destruction at the end of the frame. Components get
    // OnDisable and OnDestroy at that point.
    void Destroy(Node& node);
    void DestroyImmediate(Node& node);
    void FlushDestroyed();
    std::size_t PendingDestroyCount() const { return m_pendingNodes.size() + m_pendingComponents.size(); }

    void Update(float dt);
    void LateUpdate(float dt);

    // Changes whenever a walk over the scene could find something else: a node added, moved, renamed,
    // reordered, (de)activated or marked for destruction, a component added, enabled, disabled or
    // destroyed. Values are unique across every scene of the run, so (scene, version) names one state;
    // per-frame searches (animators, the live camera, a button by name) keep their answer while it holds.
    std::uint64_t StructureVersion() const { return m_structure; }
    void MarkStructureChanged();

    // Walks every node, depth first, parents before children.
    void ForEachNode(const std::function<void(Node&)>& fn) const;
    std::size_t NodeCount() const;

private:
    friend class Node;
    std::unique_ptr<Node> Detach(Node& node);
    void Attach(std::unique_ptr<Node> node, Node* parent, int index = -1);
    void QueueComponentDestroy(Component& c);
    void RunUpdate(Node& n, float dt, bool late);
    // Marks the subtrees with nothing to start or update, for this state of the structure.
    bool M_markIdle(Node& n);
    void M_refreshIdle();

    std::string m_name;
    int m_buildIndex;
    bool m_activated = true;
    bool m_flushing = false;
    std::vector<std::unique_ptr<Node>> m_roots;
    std::vector<Node*> m_pendingNodes;
    std::vector<Component*> m_pendingComponents;
    std::uint64_t m_structure = 0;
    std::uint64_t m_idleVersion = ~std::uint64_t{0}; // the structure the idle marks were taken for
    bool m_idleStale = true;                          // a component started since
};
} // namespace atelier
