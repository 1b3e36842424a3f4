/*
 * Turns a JSON index and its PNG pages into named sprites that share the page textures. Load reads
 * the index, starts the page decodes and gives FromJson a callback that hands each page over;
 * FromJson checks the index and fills the atlas. Pages go in before sprites, because a sprite
 * refers to its page by position in the list. The cache registration at the end routes cached
 * loads through Load.
 */
#include "engine/ui/SpriteAtlas.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetError.hpp"
#include "engine/assets/JsonDocument.hpp"

#include <fmt/format.h>
#include <future>
#include <map>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

// Kept private to this file: other parts of the engine may compile their own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace atelier {
void SpriteAtlas::Add(Sprite sprite) {
    std::string key = sprite.name;
    // A repeated name replaces the earlier sprite. The key is a separate copy because the sprite,
    // name included, is moved into the map by the same call.
    m_sprites.insert_or_assign(std::move(key), std::move(sprite));
}

// The pointer aims into the map, so it stays good while other sprites are added but must not
// outlive the atlas. Adding the same name again changes the sprite behind it.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : &it->second;
}

const Sprite& SpriteAtlas::Get(std::string_view name) const {
    if (const Sprite* s = Find(name)) return *s;
    throw std::out_of_range(fmt::format("ui: sprite '{}' is not in atlas '{}'", name, m_name));
}

// Names come out in the map's sorted order, not the order they were added.
std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    out.reserve(m_sprites.size());
    for (auto& [n, s] : m_sprites) out.push_back(n);
    return out;
}

std::shared_ptr<Texture> SpriteAtlas::DecodePng(const std::string& path, const std::string& name) {
    int w = 0, h = 0, n = 0;
    // The 4 makes the decoder expand any PNG to four channels, matching RGBA8; n only receives the
    // file's own channel count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) throw AssetError(fmt::format("asset '{}': cannot decode PNG '{}': {}", name, path, stbi_failure_reason()));
    auto tex = std::make_shared<Texture>(name, w, h, TextureFormat::RGBA8);
    // Widening w first keeps the product out of int arithmetic. A 2 x 3 picture copies 24 bytes.
    std::copy(data, data + static_cast<std::size_t>(w) * h * 4, tex->Pixels().begin());
    stbi_image_free(data);
    return tex;
}

// The checks run from the outside in, and the code after each Fail relies on it not returning.
// loadPage must return a texture or throw, since the sprite bounds check dereferences it.
std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(
    std::string_view json, std::string_view atlasName,
    const std::function<std::shared_ptr<const Texture>(const std::string&)>& loadPage) {
    // Through JsonDocument: every complaint names the atlas, the key path and the line, in words of our
    // own rather than the JSON library's.
    const JsonDocument doc = JsonDocument::Parse(json, std::string(atlasName));
    using Pointer = JsonDocument::Pointer;
    const nlohmann::json& root = doc.Root();
    if (!root.is_object()) doc.Fail(Pointer(), "an atlas is an object with \"pages\" and \"sprites\"");
    if (!root.contains("pages") || !root["pages"].is_array()) doc.Fail(Pointer(), "needs an array \"pages\"");
    if (!root.contains("sprites") || !root["sprites"].is_object()) doc.Fail(Pointer(), "needs an object \"sprites\"");
    auto atlas = std::make_shared<SpriteAtlas>(std::string(atlasName));
    const nlohmann::json& pages = root["pages"];
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Pointer at = Pointer("/pages") / i;
        if (!pages[i].is_string() || pages[i].get<std::string>().empty()) doc.Fail(at, "every page is an asset name");
        // An AssetError from the loader is reported again at the page's key path; other exceptions
        // pass through unchanged.
        try {
            atlas->AddPage(loadPage(pages[i].get<std::string>()));
        } catch (const AssetError& e) {
            doc.Fail(at, e.what());
        }
    }
    auto integer = [&](const nlohmann::json& s, const Pointer& at, const char* key) {
        if (!s.contains(key)) doc.Fail(at, fmt::format("needs \"{}\"", key));
        const nlohmann::json& v = s[key];
        if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            v.get<std::int64_t>() > std::numeric_limits<int>::max())
            doc.Fail(at / key, "must be a whole number");
        return v.get<int>();
    };
    auto floats = [&](const nlohmann::json& v, const Pointer& at, std::size_t n) {
        if (!v.is_array() || v.size() != n) doc.Fail(at, fmt::format("must be a list of {} numbers", n));
        std::vector<float> out;
        for (std::size_t i = 0; i < n; ++i) {
            if (!v[i].is_number()) doc.Fail(at / i, "must be a number");
            out.push_back(v[i].get<float>());
        }
        return out;
    };
    for (auto& [name, s] : root["sprites"].items()) {
        const Pointer at = Pointer("/sprites") / name;
        if (!s.is_object()) doc.Fail(at, "a sprite is an object with page, x, y, w and h");
        Sprite sp;
        sp.name = name;
        const int page = integer(s, at, "page");
        // With two pages, only 0 and 1 are accepted.
        if (page < 0 || page >= static_cast<int>(atlas->m_pages.size()))
            doc.Fail(at / "page", fmt::format("no page {}", page));
        sp.texture = atlas->m_pages[static_cast<std::size_t>(page)];
        sp.rect = {integer(s, at, "x"), integer(s, at, "y"), integer(s, at, "w"), integer(s, at, "h")};
        // The sums are made in 64 bits so that a huge x plus w cannot overflow and slip past. On a
        // page 256 wide, x 128 with w 128 just fits, while x 129 is refused.
        if (sp.rect.Empty() || sp.rect.x < 0 || sp.rect.y < 0 ||
            std::int64_t{sp.rect.x} + sp.rect.w > sp.texture->Width() ||
            std::int64_t{sp.rect.y} + sp.rect.h > sp.texture->Height())
            doc.Fail(at, "rectangle outside its page");
        if (s.contains("border")) {
            const auto b = floats(s["border"], at / "border", 4);
            sp.border = Vec4(b[0], b[1], b[2], b[3]);
        }
        if (s.contains("pivot")) {
            const auto p = floats(s["pivot"], at / "pivot", 2);
            sp.pivot = Vec2(p[0], p[1]);
        }
        atlas->Add(std::move(sp));
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const AssetDatabase& db, std::string_view name) {
    const std::string text = db.ReadText(name);
    const auto pageFile = [&db](const std::string& page) {
        auto file = db.FileOf(page);
        if (!file) throw AssetError(fmt::format("asset not found: {}", page));
        // Only a picture may be a page: any other asset of that name would be decoded as garbage.
        if (file->extension() != ".png")
            throw AssetError(fmt::format("page \"{}\" is {}, not a PNG picture", page, file->filename().string()));
        return *file;
    };
    // The pages are decoded side by side (start-up waits for the UI atlas); FromJson below still
    // judges the file and reports what is wrong with it in its own words.
    std::map<std::string, std::future<std::shared_ptr<Texture>>, std::less<>> decoding;
#ifndef __EMSCRIPTEN__ // the browser build has no threads: its pages are decoded one by one below
    // With exceptions off, malformed text gives a discarded value that is not an object, so no
    // decode starts and FromJson reports the error.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json pages = root.is_object() ? root.value("pages", nlohmann::json::array()) : nlohmann::json::array();
    // A single page gains nothing from a second thread and is decoded in the callback.
    if (pages.is_array() && pages.size() > 1)
        for (const auto& p : pages)
            if (p.is_string() && !decoding.contains(p.get<std::string>())) {
                const std::string page = p.get<std::string>();
                // The task copies the name and pageFile, but pageFile still refers to db. That
                // holds because these futures wait for their tasks when destroyed, even if
                // FromJson throws.
                decoding.emplace(page, std::async(std::launch::async, [page, pageFile] {
                                     return DecodePng(pageFile(page).string(), page);
                                 }));
            }
#endif
    auto atlas = FromJson(text, name, [&](const std::string& page) -> std::shared_ptr<const Texture> {
        // get() empties the future and rethrows a worker's error inside FromJson's try block. For
        // pages A, B, A, two tasks run, and the second A finds its future spent and is decoded
        // again here.
        if (auto it = decoding.find(page); it != decoding.end() && it->second.valid()) return it->second.get();
        return DecodePng(pageFile(page).string(), page);
    });
    return atlas;
}

void SpriteAtlas::EnsureAssetKind(AssetCache& cache) {
    if (!cache.HasKind<SpriteAtlas>()) RegisterAssetKind(cache);
}

void SpriteAtlas::RegisterAssetKind(AssetCache& cache) {
    cache.RegisterKind<SpriteAtlas>([](const AssetDatabase& db, std::string_view name) { return Load(db, name); });
}
} // namespace atelier
