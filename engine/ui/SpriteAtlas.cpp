/*
 * Builds atlases from a JSON index and looks up their sprites by name. Load reads the index text
 * and passes FromJson a page loader that decodes PNG files; FromJson loads the pages first, then
 * checks each sprite against its page. A failed check throws AssetError, and the half-built atlas
 * is dropped. RegisterAssetKind hands Load to the cache as the way to make an atlas.
 */
#include "engine/ui/SpriteAtlas.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetError.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

// Kept private to this file: other parts of the engine may compile their own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace atelier {
void SpriteAtlas::Add(Sprite sprite) {
    // Copied first, because the sprite holding the name is moved in the same call.
    std::string key = sprite.name;
    // A repeated name replaces the earlier sprite in place, so a pointer from Find then shows the
    // new one.
    m_sprites.insert_or_assign(std::move(key), std::move(sprite));
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    // The map's std::less<> comparator allows searching by string_view without building a string.
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : &it->second;
}

const Sprite& SpriteAtlas::Get(std::string_view name) const {
    if (const Sprite* s = Find(name)) return *s;
    throw std::out_of_range(fmt::format("ui: sprite '{}' is not in atlas '{}'", name, m_name));
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    out.reserve(m_sprites.size());
    for (auto& [n, s] : m_sprites) out.push_back(n);
    return out;
}

std::shared_ptr<Texture> SpriteAtlas::DecodePng(const std::string& path, const std::string& name) {
    int w = 0, h = 0, n = 0;
    // The last argument forces four channels whatever the file holds, which matches RGBA8 and the
    // byte count copied below.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) throw AssetError(fmt::format("asset '{}': cannot decode PNG '{}': {}", name, path, stbi_failure_reason()));
    auto tex = std::make_shared<Texture>(name, w, h, TextureFormat::RGBA8);
    // The cast comes first so that the whole product is computed as size_t, not int.
    std::copy(data, data + static_cast<std::size_t>(w) * h * 4, tex->Pixels().begin());
    stbi_image_free(data);
    return tex;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(
    std::string_view json, std::string_view atlasName,
    const std::function<std::shared_ptr<const Texture>(const std::string&)>& loadPage) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(fmt::format("asset '{}': bad JSON: {}", atlasName, e.what()));
    }
    const auto where = [&](const std::string& key) { return fmt::format("asset '{}': {}", atlasName, key); };
    // The order matters: contains() runs before [], which on a non-const document would insert a
    // null for a missing key.
    if (!doc.is_object() || !doc.contains("pages") || !doc["pages"].is_array() || !doc.contains("sprites") ||
        !doc["sprites"].is_object())
        throw AssetError(where("needs an array \"pages\" and an object \"sprites\""));
    auto atlas = std::make_shared<SpriteAtlas>(std::string(atlasName));
    for (auto& p : doc["pages"]) {
        if (!p.is_string()) throw AssetError(where("pages: every page is an asset name"));
        // Index order is kept, since sprites refer to pages by position.
        atlas->AddPage(loadPage(p.get<std::string>()));
    }
    for (auto& [name, s] : doc["sprites"].items()) {
        try {
            Sprite sp;
            sp.name = name;
            const int page = s.at("page").get<int>();
            // Checked before indexing: with two pages only 0 and 1 pass.
            if (page < 0 || page >= static_cast<int>(atlas->m_pages.size()))
                throw AssetError(where(fmt::format("sprites.{}.page: no page {}", name, page)));
            sp.texture = atlas->m_pages[static_cast<std::size_t>(page)];
            sp.rect = {s.at("x").get<int>(), s.at("y").get<int>(), s.at("w").get<int>(), s.at("h").get<int>()};
            // Touching the edge is allowed: x 96 with w 32 fits a page 128 wide, x 97 does not.
            if (sp.rect.Empty() || sp.rect.x < 0 || sp.rect.y < 0 || sp.rect.x + sp.rect.w > sp.texture->Width() ||
                sp.rect.y + sp.rect.h > sp.texture->Height())
                throw AssetError(where(fmt::format("sprites.{}: rectangle outside its page", name)));
            // Border and pivot are optional and keep the Sprite defaults of no border and a
            // centred pivot; when present, a missing element throws from at().
            if (s.contains("border")) {
                auto& b = s["border"];
                sp.border = Vec4(b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>());
            }
            if (s.contains("pivot")) sp.pivot = Vec2(s["pivot"].at(0).get<float>(), s["pivot"].at(1).get<float>());
            atlas->Add(std::move(sp));
        } catch (const nlohmann::json::exception& e) {
            throw AssetError(where(fmt::format("sprites.{}: {}", name, e.what())));
        }
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const AssetDatabase& db, std::string_view name) {
    const std::string text = db.ReadText(name);
    // Capturing db by reference is enough, as FromJson calls the loader only before it returns.
    return FromJson(text, name, [&db](const std::string& page) -> std::shared_ptr<const Texture> {
        auto file = db.FileOf(page);
        if (!file) throw AssetError(fmt::format("asset not found: {}", page));
        return DecodePng(file->string(), page);
    });
}

void SpriteAtlas::EnsureAssetKind(AssetCache& cache) {
    if (!cache.HasKind<SpriteAtlas>()) RegisterAssetKind(cache);
}

void SpriteAtlas::RegisterAssetKind(AssetCache& cache) {
    cache.RegisterKind<SpriteAtlas>([](const AssetDatabase& db, std::string_view name) { return Load(db, name); });
}
} // namespace atelier
