#pragma once
// Builds room templates: loads "Room_" + n or "Catwalk" as a template through its own loader and
// instantiates it under a parent at the local origin. The loaded templates stay with the loader
// until the main scene is disposed.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/di/IDisposable.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class Node;

class RoomCreate final : public IDisposable {
public:
    static constexpr std::string_view CatwalkTemplate = "Catwalk";

    explicit RoomCreate(AssetCache& cache);

    // The instance's root. A missing template is the loader's AssetError.
    Node& Create(std::string_view templateName, Node& parent);
    Node& CreateCatwalkRoom(Node& parent) { return Create(CatwalkTemplate, parent); }

    // Releases the loader and drops it; Create refuses to work afterwards.
    void Dispose() override;

private:
    std::unique_ptr<ResourceLoader> m_loader;
};
} // namespace atelier
