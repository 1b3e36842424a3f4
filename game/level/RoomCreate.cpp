/*
 * Instantiates named templates under a parent for as long as its own loader exists; disposal drops
 * the loader, and the empty pointer then marks the object as finished.
 */
#include "game/level/RoomCreate.hpp"

#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace atelier {
RoomCreate::RoomCreate(AssetCache& cache) : m_loader(std::make_unique<ResourceLoader>(cache)) {}

Node& RoomCreate::Create(std::string_view templateName, Node& parent) {
    if (!m_loader) throw std::logic_error(fmt::format("rooms: room '{}' asked for after disposal", templateName));
    auto prefab = m_loader->Load<Prefab>("resources://" + std::string(templateName));
    Node& root = prefab->Instantiate(parent.GetScene(), &parent);
    // Replaces whatever local position the template's root was saved with.
    root.SetLocalPosition(Vec3(0.0f));
    return root;
}

void RoomCreate::Dispose() {
    // A second Dispose finds no loader and does nothing.
    if (!m_loader) return;
    m_loader->Release();
    m_loader.reset();
}
} // namespace atelier
