#pragma once
// A scene node: name, active flag, layer, tag, a local transform with a cached world matrix, a parent
// and ordered children (owned), and components (owned).
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace atelier {
class Scene;

class Node {
public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity
    const std::string& Name() const { return m_name; }
    void SetName(std::string name);
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    Scene& GetScene() const { return *m_scene; }

    // Activity
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy
    Node* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_children; }
    std::size_t ChildCount() const { return m_children.size(); }
    Node* Child(std::size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    // Moves this node under newParent (nullptr = scene root). With worldPositionStays the world
    // transform is kept, else the local one.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Direct child by name, or a path "a/b/c" of child names.
    Node* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (this node excluded).
    Node* FindDeep(std::string_view name) const;
    std::string Path() const;
    bool IsDescendantOf(const Node& other) const;

    // Transform, local
    const Vec3& LocalPosition() const { return m_localPosition; }
    const Quat& LocalRotation() const { return m_localRotation; }
    const Vec3& LocalScale() const { return m_localScale; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerDegrees(const Vec3& e) { SetLocalRotation(Quat(glm::radians(e))); }
    Vec3 LocalEulerDegrees() const { return glm::degrees(glm::eulerAngles(m_localRotation)); }
    // Transform, world
    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }
    // Incremented on every change of this node's world transform (also through a parent).
    std::uint64_t TransformVersion() const;

    // Layout bookkeeping for the UI canvas, which lays out only the subtrees where something changed:
    // a change that can move or resize a rect (activity, parent, children, components, a rect
    // transform's settings) marks the node and its ancestors.
    void MarkLayoutDirty();
    bool LayoutDirty() const { return m_layoutDirty; }
    // The canvas took this node's layout; `keepsChanging`: something below lays itself out every
    // pass (a fitter, a row, a slider), so the pass must come down here whatever is marked.
    void SetLayoutTaken(bool keepsChanging) {
        m_layoutDirty = false;
        m_layoutVolatile = keepsChanging;
    }
    void SetLayoutSkipped() { m_layoutVolatile = false; }
    bool LayoutKeepsChanging() const { return m_layoutVolatile; }

    // Components
    template <class T, class... A> T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        c->m_hasUpdate = OwnUpdate<T>();
        c->m_hasLateUpdate = OwnLateUpdate<T>();
        AttachComponent(std::move(c));
        return ref;
    }
    // Remembered per node and type (a miss too) until the node's components change: the game asks for
    // the same components every frame, and a dynamic_cast over every component each time showed up
    // as the biggest cost of a headless frame.
    template <class T> T* GetComponent() const {
        const void* key = ComponentKey<T>();
        for (const auto& [k, found] : m_lookup)
            if (k == key) return static_cast<T*>(found);
        T* found = nullptr;
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto p = dynamic_cast<T*>(c.get())) {
                    found = p;
                    break;
                }
        m_lookup.emplace_back(key, static_cast<void*>(found));
        return found;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->m_destroyed) out.push_back(p);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto p = GetComponent<T>()) return p;
        for (auto& ch : m_children) {
            if (!includeInactive && !ch->m_activeSelf) continue;
            if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto* p : GetComponents<T>()) out.push_back(p);
        for (auto& ch : m_children)
            if (includeInactive || ch->m_activeSelf) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->m_parent)
            if (auto p = n->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    // Destroys a component at the end of the frame.
    void DestroyComponent(Component& c);

    bool IsDestroyPending() const { return m_destroyPending; }
    // Expires when the node is destroyed; tweens and sequences that target a node hold this so they
    // never touch a node that is gone.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    friend class Scene;
    friend class Component;
    // One address per component type, the same in every translation unit.
    template <class T> static const void* ComponentKey() {
        static const char key = 0;
        return &key;
    }
    void M_forgetLookups() const { m_lookup.clear(); }
    // &T::Update names Component's own (reachable here, a friend of Component) when no class down to
    // T overrides it; an override out of reach counts as one.
    template <class T> static constexpr bool OwnUpdate() {
        if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
        else return true;
    }
    template <class T> static constexpr bool OwnLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)(float)>;
        else return true;
    }
    void AttachComponent(std::unique_ptr<Component> c);
    void MarkTransformDirty();
    void PropagateActive(bool becameActive, bool top = true);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void DestroyImmediateComponents();

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyPending = false;
    bool m_layoutDirty = true;
    bool m_layoutVolatile = false;
    bool m_updateIdle = false; // nothing below needs Start, Update or LateUpdate (see Scene::RunUpdate)
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable std::vector<std::pair<const void*, void*>> m_lookup;

    Vec3 m_localPosition{0};
    Quat m_localRotation{1, 0, 0, 0};
    Vec3 m_localScale{1};
    mutable Mat4 m_world{1};
    mutable bool m_worldDirty = true;
    mutable std::uint64_t m_transformVersion = 0;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
} // namespace atelier
