/*
 * Holds drawing values in one map per type, filled by setters and read by key or as whole maps.
 * Setters that affect drawing step a version number, so a reader that remembers the last one can
 * tell that something changed. The property block has the same four maps but no version, shader,
 * keywords or queue.
 */
#pragma once
// A material: a shader chosen by name, named float / colour / vector / texture properties, keywords
// and a render queue. Copying a material copies its values (textures stay shared).
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace atelier {
class Material {
public:
    // Render queues the game sets (geometry, alpha test, transparent).
    static constexpr int QueueGeometry = 2000;
    static constexpr int QueueAlphaTest = 2450;
    static constexpr int QueueTransparent = 3000;

    // Both constructors leave the version at 1; an unnamed material also uses the "Toon" shader.
    Material() = default;
    explicit Material(std::string name, std::string shader = "Toon") : m_name(std::move(name)), m_shader(std::move(shader)) {}

    const std::string& Name() const { return m_name; }
    // Unlike the other setters this leaves the version alone.
    void SetName(std::string n) { m_name = std::move(n); }
    const std::string& Shader() const { return m_shader; }
    void SetShader(std::string s) { m_shader = std::move(s); ++m_version; }

    // Setting a key again replaces its value, and the version steps even if the value is the same.
    // Each type has its own map, so one key can hold a float and a colour at once.
    void SetFloat(std::string_view key, float v) { m_floats[std::string(key)] = v; ++m_version; }
    // Integers share the float map, so GetFloat reads them back. They are exact up to 16777216;
    // 16777217 is stored as 16777216.
    void SetInt(std::string_view key, int v) { SetFloat(key, static_cast<float>(v)); }
    void SetColor(std::string_view key, const Color& c) { m_colors[std::string(key)] = c; ++m_version; }
    void SetVector(std::string_view key, const Vec4& v) { m_vectors[std::string(key)] = v; ++m_version; }
    // A null texture is still stored as an entry: HasProperty then says true while GetTexture
    // returns null.
    void SetTexture(std::string_view key, std::shared_ptr<Texture> t) { m_textures[std::string(key)] = std::move(t); ++m_version; }

    // The fallback is for a missing key only; a stored 0 comes back as 0.
    float GetFloat(std::string_view key, float fallback = 0) const { return Find(m_floats, key).value_or(fallback); }
    Color GetColor(std::string_view key, Color fallback = Color(1, 1, 1, 1)) const { return Find(m_colors, key).value_or(fallback); }
    Vec4 GetVector(std::string_view key, Vec4 fallback = Vec4(0)) const { return Find(m_vectors, key).value_or(fallback); }
    std::shared_ptr<Texture> GetTexture(std::string_view key) const { return Find(m_textures, key).value_or(nullptr); }
    bool HasProperty(std::string_view key) const {
        auto k = std::string(key);
        return m_floats.count(k) || m_colors.count(k) || m_vectors.count(k) || m_textures.count(k);
    }

    // Enabling a keyword twice keeps one entry, and disabling an absent one does nothing to the
    // set, yet both step the version.
    void EnableKeyword(std::string_view k) { m_keywords.insert(std::string(k)); ++m_version; }
    void DisableKeyword(std::string_view k) { m_keywords.erase(std::string(k)); ++m_version; }
    bool IsKeywordEnabled(std::string_view k) const { return m_keywords.count(std::string(k)) != 0; }
    const std::set<std::string>& Keywords() const { return m_keywords; }

    int RenderQueue() const { return m_renderQueue; }
    // Any call counts as an explicit choice, even one that passes the default 2000.
    void SetRenderQueue(int q) { m_renderQueue = q; m_renderQueueSet = true; ++m_version; }
    // False until SetRenderQueue: the renderer then draws in the shader's own queue.
    bool HasExplicitRenderQueue() const { return m_renderQueueSet; }

    // These return the live maps, ordered by key, so later setter calls show through a reference
    // already held.
    const std::map<std::string, float>& Floats() const { return m_floats; }
    const std::map<std::string, Color>& Colors() const { return m_colors; }
    const std::map<std::string, Vec4>& Vectors() const { return m_vectors; }
    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return m_textures; }
    std::uint64_t Version() const { return m_version; }

private:
    // Returns a copy, so the result stays valid after the map changes; for a texture the copy
    // shares ownership. An empty optional means the key is absent, which lets the getters apply
    // their fallback.
    template <class M> static std::optional<typename M::mapped_type> Find(const M& m, std::string_view key) {
        auto it = m.find(std::string(key));
        if (it == m.end()) return std::nullopt;
        return it->second;
    }
    std::string m_name;
    std::string m_shader = "Toon";
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
    std::map<std::string, Vec4> m_vectors;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
    std::set<std::string> m_keywords;
    // RenderQueue() returns this default until a queue is set, so check m_renderQueueSet to tell
    // the two cases apart.
    int m_renderQueue = QueueGeometry;
    bool m_renderQueueSet = false;
    // Starts above 0, so a reader whose remembered version begins at 0 sees a new material as
    // changed. Copying a material copies this number too, so equal versions do not mean the same
    // material.
    std::uint64_t m_version = 1;
};

// Per-renderer overrides of material values, without copying the material.
class MaterialPropertyBlock {
public:
    // No version is stepped here, so a change to a block can only be noticed by reading its
    // values.
    void SetFloat(std::string_view key, float v) { m_floats[std::string(key)] = v; }
    void SetColor(std::string_view key, const Color& c) { m_colors[std::string(key)] = c; }
    void SetVector(std::string_view key, const Vec4& v) { m_vectors[std::string(key)] = v; }
    void SetTexture(std::string_view key, std::shared_ptr<Texture> t) { m_textures[std::string(key)] = std::move(t); }
    void Clear() { m_floats.clear(); m_colors.clear(); m_vectors.clear(); m_textures.clear(); }
    // A key set to a null texture still makes the block non-empty.
    bool Empty() const { return m_floats.empty() && m_colors.empty() && m_vectors.empty() && m_textures.empty(); }
    const std::map<std::string, float>& Floats() const { return m_floats; }
    const std::map<std::string, Color>& Colors() const { return m_colors; }
    const std::map<std::string, Vec4>& Vectors() const { return m_vectors; }
    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return m_textures; }

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
    std::map<std::string, Vec4> m_vectors;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
};
} // namespace atelier
