/*
 * Pairs a name with a builder that is checked once at construction, so Instantiate can call it
 * directly.
 */
#include "engine/scene/Prefab.hpp"

#include "engine/scene/Node.hpp"

#include <stdexcept>

namespace atelier {
Prefab::Prefab(std::string name, Build build) : m_name(std::move(name)), m_build(std::move(build)) {
    if (!m_build) throw std::invalid_argument("scene: template " + m_name + " has no builder");
}

Node& Prefab::Instantiate(Scene& scene, Node* parent) const {
    Node& root = m_build(scene, parent);
    // Done after the build, so the template's name replaces one the builder gave the root.
    root.SetName(m_name);
    return root;
}
} // namespace atelier
