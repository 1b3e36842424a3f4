#pragma once
// The UI sprite atlas as a panel uses it: loaded when the panel initialises, through a loader the
// panel may also use for its templates and materials. Without a cache (a test that brings no assets)
// nothing is loaded and every sprite is blank, so the panel still builds.
#include "engine/assets/ResourceLoader.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/SpriteAtlas.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class AssetCache;

class PanelAtlas {
public:
    void Load(AssetCache* cache);
    void Load(AssetCache& cache) { Load(&cache); }
    // Asks the loader again (a panel kept between openings); nothing without a cache.
    void Reload();
    bool IsLoaded() const { return m_atlas != nullptr; }

    // The sprite; blank when the atlas is not loaded or has no sprite of that name.
    Sprite Get(std::string_view name) const;
    // The sprite; blank when the atlas is not loaded, but a name the loaded atlas lacks throws
    // naming it (for the sprites a panel cannot do without).
    Sprite Require(std::string_view name) const;
    // Null when the atlas is not loaded or lacks the name.
    const Sprite* Find(std::string_view name) const;

    const std::shared_ptr<const SpriteAtlas>& Atlas() const { return m_atlas; }
    // The loader that holds the atlas; Load must have been given a cache.
    ResourceLoader& Loader();

private:
    std::unique_ptr<ResourceLoader> m_loader;
    std::shared_ptr<const SpriteAtlas> m_atlas;
};
} // namespace atelier
