#include "engine/assets/ResourceLoader.hpp"
#include "engine/assets/JsonDocument.hpp"

#include <string>

namespace atelier {
ResourceLoader::ResourceLoader(AssetCache& cache) : m_cache(cache) {}

ResourceLoader::~ResourceLoader() { Release(); }

std::shared_ptr<const TextAsset> ResourceLoader::LoadText(std::string_view path) { return Load<TextAsset>(path); }

void ResourceLoader::LoadTextAsync(std::string_view path, std::function<void(std::shared_ptr<const TextAsset>)> done,
                                   std::function<void(const AssetError&)> onError) {
    // Everything, the name check included, happens at the pump, so a caller sees one way of failing.
    std::weak_ptr<int> life = m_life;
    m_cache.Enqueue([this, life, path = std::string(path), done = std::move(done), onError = std::move(onError)] {
        auto alive = life.lock();
        if (!alive) return; // the loader was destroyed or released meanwhile
        std::shared_ptr<const TextAsset> asset;
        try {
            asset = Load<TextAsset>(path);
        } catch (const AssetError& e) {
            if (!onError) throw;
            onError(e);
            return;
        }
        if (done) done(std::move(asset)); // may destroy this loader: nothing touches it afterwards
    });
}

void ResourceLoader::Release() {
    m_life = std::make_shared<int>(0); // pending async loads see their loader gone
    if (m_held.empty()) return;
    m_held.clear();
    m_cache.Trim();
}

JsonDocument LoadJson(ResourceLoader& loader, std::string_view path) {
    auto text = loader.LoadText(path);
    return JsonDocument::Parse(text->text, text->name);
}
} // namespace atelier
