/*
 * Answers sprite atlas requests by tag: from Initialize to Dispose a registered handler loads the
 * atlas and passes it to the requester's callback.
 */
#include "game/content/Module_AtlasLoader.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/ui/SpriteAtlas.hpp"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace atelier {
Module_AtlasLoader::Module_AtlasLoader(SpriteAtlasRequests& atlasRequests, AssetCache& cache)
    : m_atlasRequests(atlasRequests), m_cache(cache) {}

void Module_AtlasLoader::Initialize() {
    SpriteAtlas::EnsureAssetKind(m_cache);
    m_loader = std::make_unique<ResourceLoader>(m_cache);
    // The loader is created before this, because a request that finds none throws.
    m_registration = m_atlasRequests.SetHandler(
        [this](std::string_view tag, const SpriteAtlasRequests::Deliver& deliver) { M_onAtlasRequested(tag, deliver); });
}

void Module_AtlasLoader::Dispose() {
    // The handler goes before the loader, so that no request reaches a loader already released.
    m_registration.Dispose();
    if (m_loader) m_loader->Release();
    m_loader.reset();
}

void Module_AtlasLoader::M_onAtlasRequested(std::string_view tag, const SpriteAtlasRequests::Deliver& deliver) {
    if (!m_loader) throw std::logic_error(fmt::format("atlas loader: atlas '{}' requested after disposal", tag));
    deliver(m_loader->Load<SpriteAtlas>("resources://" + std::string(tag)));
}
} // namespace atelier
