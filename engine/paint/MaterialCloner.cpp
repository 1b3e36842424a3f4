/*
 * Replaces a renderer's shared materials with copies, once per component.
 */
#include "engine/paint/MaterialCloner.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <stdexcept>

namespace atelier {
void MaterialCloner::Clone() {
    if (m_cloned) return;
    auto* renderer = GetNode().GetComponent<Renderer>();
    if (!renderer)
        throw std::logic_error("paint: MaterialCloner on '" + GetNode().Path() + "' without a renderer");
    // Iterates by reference so that the renderer's own slots are replaced; empty slots stay empty.
    for (auto& m : renderer->Materials())
        if (m) m = std::make_shared<Material>(*m);
    m_cloned = true;
}
} // namespace atelier
