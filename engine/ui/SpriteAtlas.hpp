#pragma once
// A sprite atlas: named sprites cut from one or more page textures. Stored as a JSON index
// (the atlas's asset name, e.g. "SpriteAtlas_UI") next to its PNG pages (their own asset names,
// listed in the index):
//   { "name": "SpriteAtlas_UI", "pages": ["SpriteAtlas_UI_0"],
//     "sprites": { "小手-1": { "page": 0, "x": 0, "y": 0, "w": 128, "h": 128,
//                              "border": [0, 0, 0, 0], "pivot": [0.5, 0.5] }, ... } }
// Pixel rectangles count rows from the top of the page.
#include "engine/ui/Sprite.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class AssetCache;
class AssetDatabase;

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void AddPage(std::shared_ptr<const Texture> page) { m_pages.push_back(std::move(page)); }
    void Add(Sprite sprite);
    const std::vector<std::shared_ptr<const Texture>>& Pages() const { return m_pages; }

    bool Contains(std::string_view name) const { return m_sprites.find(name) != m_sprites.end(); }
    // Null when absent.
    const Sprite* Find(std::string_view name) const;
    // Throws std::out_of_range naming the sprite and the atlas when absent (an authoring error).
    const Sprite& Get(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t Count() const { return m_sprites.size(); }

    // Builds an atlas from its JSON index; `loadPage` supplies a page texture by asset name.
    static std::shared_ptr<SpriteAtlas> FromJson(std::string_view json, std::string_view atlasName,
                                                 const std::function<std::shared_ptr<const Texture>(const std::string&)>& loadPage);
    // Reads the JSON index and PNG pages of `name` from the shipped assets.
    static std::shared_ptr<SpriteAtlas> Load(const AssetDatabase& db, std::string_view name);
    // Lets every ResourceLoader load atlases: loader.Load<SpriteAtlas>("resources://SpriteAtlas_UI").
    static void RegisterAssetKind(AssetCache& cache);
    // Registers the kind unless some other part of the start-up already did.
    static void EnsureAssetKind(AssetCache& cache);
    // The atlas every panel draws from.
    static constexpr const char* UiAtlasPath = "resources://SpriteAtlas_UI";

    // A PNG file as an RGBA texture; throws naming the file when it cannot be decoded.
    static std::shared_ptr<Texture> DecodePng(const std::string& path, const std::string& name);

private:
    std::string m_name;
    std::vector<std::shared_ptr<const Texture>> m_pages;
    std::map<std::string, Sprite, std::less<>> m_sprites;
};
} // namespace atelier
