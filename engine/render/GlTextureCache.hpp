#pragma once
// GPU copies of textures, keyed by Texture::RenderKey. A texture is uploaded whole the first time
// it is drawn and afterwards only by the rectangle it reports as changed (Texture::TakeDirty), so
// painting a few texels costs a few texels. Textures the UI lends by plain pointer are read only:
// they upload again when their version moves, and their copies go after a while unused. Render
// targets get a framebuffer. Internal to the GL back end.
#include "engine/core/Log.hpp"
#include "engine/render/FrameStats.hpp"
#include "engine/render/Texture.hpp"

#include "engine/render/GlApi.hpp"

#include <memory>
#include <unordered_map>

namespace atelier {
class GlTextureCache {
public:
    struct RenderTarget {
        GLuint framebuffer = 0;
        GLuint color = 0;
        int width = 0, height = 0;
    };

    explicit GlTextureCache(Logger& log);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for a texture, its changed area uploaded; null gives `fallback`.
    GLuint Prepare(const std::shared_ptr<Texture>& texture, GLuint fallback, FrameStats& stats);
    // The same for a texture that is only lent: its changed rectangle is left for its owner.
    GLuint PrepareView(const Texture* texture, GLuint fallback, FrameStats& stats);
    // The framebuffer that draws into a render-target texture.
    RenderTarget Target(const std::shared_ptr<Texture>& texture);
    // The framebuffer of a render target cameras already drew into, without making one.
    RenderTarget FindTarget(const Texture& texture) const;
    // Drops the GPU copies of textures that no longer exist, or, for lent ones, that were not
    // drawn for a while; call once a frame.
    void Sweep();

    GLuint White() const { return m_white; }
    GLuint FlatNormal() const { return m_flatNormal; }
    GLuint ParticleSprite() const { return m_particle; }
    std::size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        bool owned = false; // seen through a shared pointer: lives exactly as long as it
        std::uint64_t version = 0;
        std::int64_t lastUsed = 0;
        GLuint texture = 0;
        GLuint framebuffer = 0;
        GLuint depth = 0;
        int width = 0, height = 0;
        TextureFormat format = TextureFormat::RGBA8;
        TextureFilter filter = TextureFilter::Bilinear;
        TextureWrap wrap = TextureWrap::Clamp;
        bool renderTarget = false;
    };
    void Release(Entry& e);
    static void ApplySampling(Entry& e, const Texture& t, bool force);
    void Upload(Entry& e, const Texture& t, PixelRect rect, bool whole, FrameStats& stats);
    // The entry's texture bound and current; `consumer` takes the changed rectangle if given.
    GLuint Refresh(const Texture& t, Texture* consumer, const std::shared_ptr<Texture>* owner,
                   GLuint fallback, FrameStats& stats);
    static GLuint MakeSolid(int w, int h, const unsigned char* rgba);

    Logger& m_log;
    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::int64_t m_frame = 0;
    GLuint m_white = 0, m_flatNormal = 0, m_particle = 0;
};
} // namespace atelier
