#pragma once
// Supplies sprite atlases on request: registered with the engine as the one handler of atlas
// requests, it loads the atlas of the asked tag through its own loader and hands it over at once.
// Its loader keeps every atlas it served until the start-up scene is disposed.
#include "engine/assets/ResourceLoader.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/ui/SpriteAtlasRequests.hpp"

#include <memory>

namespace atelier {

class Module_AtlasLoader final : public IInitializable, public IDisposable {
public:
    Module_AtlasLoader(SpriteAtlasRequests& atlasRequests, AssetCache& cache);

    // Registers as the handler of atlas requests.
    void Initialize() override;
    // Unregisters, releases the loader and drops it.
    void Dispose() override;

    // Atlases handed out so far and still held by the loader.
    std::size_t HeldCount() const { return m_loader ? m_loader->HeldCount() : 0; }

private:
    void M_onAtlasRequested(std::string_view tag, const SpriteAtlasRequests::Deliver& deliver);

    SpriteAtlasRequests& m_atlasRequests;
    AssetCache& m_cache;
    std::unique_ptr<ResourceLoader> m_loader;
    Disposable m_registration;
};
} // namespace atelier
