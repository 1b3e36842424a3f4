#pragma once
// A template: a named recipe that builds a node tree under a parent, the way a designer's saved
// object would be instantiated. Templates are made by code and handed out by the asset cache
// (AssetCache::RegisterBuilt<Prefab>), so every template name is loaded like any other asset.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace atelier {
class Node;
class Scene;

class Prefab {
public:
    using Build = std::function<Node&(Scene& scene, Node* parent)>;

    Prefab(std::string name, Build build);

    const std::string& Name() const { return m_name; }
    // Builds a fresh copy under parent; its root carries the template's name, by which the game
    // finds pieces.
    Node& Instantiate(Scene& scene, Node* parent = nullptr) const;

    // What the builder keeps alive (its meshes), in bytes, as its maker reckons; the asset cache
    // bounds the templates it keeps after their last user by it.
    std::size_t RetainedBytes() const { return m_retainedBytes; }
    void SetRetainedBytes(std::size_t bytes) { m_retainedBytes = bytes; }

private:
    std::string m_name;
    Build m_build;
    std::size_t m_retainedBytes = 0;
};
} // namespace atelier
