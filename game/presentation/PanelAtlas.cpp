/*
 * Loads the UI atlas through a loader the panel owns and answers name lookups from it, with blank
 * or null results while there is no atlas.
 */
#include "game/presentation/PanelAtlas.hpp"

#include "engine/assets/AssetCache.hpp"

#include <stdexcept>

namespace atelier {
void PanelAtlas::Load(AssetCache* cache) {
    if (!cache) return;
    // Done on the cache itself before the loader built on it asks for a SpriteAtlas.
    SpriteAtlas::EnsureAssetKind(*cache);
    m_loader = std::make_unique<ResourceLoader>(*cache);
    m_atlas = m_loader->Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
}

void PanelAtlas::Reload() {
    if (m_loader) m_atlas = m_loader->Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
}

Sprite PanelAtlas::Get(std::string_view name) const {
    // Find returns null both without an atlas and for an unknown name, so one test covers the two.
    const Sprite* sprite = Find(name);
    return sprite ? *sprite : Sprite{};
}

Sprite PanelAtlas::Require(std::string_view name) const { return m_atlas ? m_atlas->Get(name) : Sprite{}; }

const Sprite* PanelAtlas::Find(std::string_view name) const { return m_atlas ? m_atlas->Find(name) : nullptr; }

ResourceLoader& PanelAtlas::Loader() {
    if (!m_loader) throw std::logic_error("panel: the atlas was loaded without assets, there is no loader");
    return *m_loader;
}
} // namespace atelier
