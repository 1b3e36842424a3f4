#pragma once
// Behaviour attached to a node. Lifecycle: Awake once (when first active), OnEnable/OnDisable as the
// node's active state or the component's enabled flag change, Start before its first Update,
// Update and LateUpdate every frame while active and enabled, OnDestroy once.
#include <memory>

namespace atelier {
class Node;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *m_node; }
    bool HasNode() const { return m_node != nullptr; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Active and enabled, on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Expires when the component is destroyed (see Node::LifeToken).
    std::weak_ptr<const void> LifeToken() const { return m_life; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;
    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false; // OnEnable delivered and not yet balanced by OnDisable
    bool m_destroyed = false;
    // Whether the type has an Update / LateUpdate of its own (set where the type is known; a
    // component without either needs nothing from the frame's walks once started).
    bool m_hasUpdate = true;
    bool m_hasLateUpdate = true;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
} // namespace atelier
