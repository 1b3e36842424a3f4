#pragma once
// One loader per owner: loads assets by "resources://" + name, synchronously or on a later frame,
// and releases what it loaded back to the shared cache when its owner is done.
#include "engine/assets/AssetCache.hpp"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace atelier {
class JsonDocument; // LoadJson's result (engine/assets/JsonDocument.hpp)
class ResourceLoader {
public:
    explicit ResourceLoader(AssetCache& cache);
    ~ResourceLoader(); // releases
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // Throws AssetError naming the asset when it is refused, missing or cannot be decoded.
    std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    template <class T> std::shared_ptr<const T> Load(std::string_view path) {
        auto asset = m_cache.Acquire<T>(AssetDatabase::NameFromPath(path));
        m_held.push_back(asset);
        return asset;
    }
    // Completes on a later frame (when the cache pumps its queue); errors reach onError, or are
    // thrown from the pump when there is none. Nothing is called after this loader is destroyed.
    void LoadTextAsync(std::string_view path, std::function<void(std::shared_ptr<const TextAsset>)> done,
                       std::function<void(const AssetError&)> onError = {});

    // Gives every asset back to the cache and drops the async loads still pending (their callbacks
    // never run); the loader can be used again afterwards.
    void Release();
    std::size_t HeldCount() const { return m_held.size(); }

private:
    AssetCache& m_cache;
    std::vector<std::shared_ptr<const void>> m_held;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
// Loads a JSON text asset through the loader and parses it; errors name the asset ("GameConfig"),
// not its file, with the key path and line.
JsonDocument LoadJson(ResourceLoader& loader, std::string_view path);
} // namespace atelier
