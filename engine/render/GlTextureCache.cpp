/*
 * Keeps GL copies of CPU textures and the framebuffers of render targets in one map, keyed by each
 * texture's render key. Prepare serves textures held by shared pointer and takes their dirty area;
 * PrepareView serves borrowed ones and leaves that record alone. Both go through Refresh, which
 * uploads only what changed. Render targets are created by Target and merely looked up by
 * FindTarget. Sweep advances the frame counter that dates each use and drops copies no longer
 * needed. A GL context must be current throughout, including in the constructor and destructor.
 */
#include "engine/render/GlTextureCache.hpp"

#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace atelier {
GlTextureCache::GlTextureCache(Logger& log) : m_log(log) {
    const unsigned char white[4] = {255, 255, 255, 255};
    // Decoded as value * 2 - 1 this is about (0, 0, 1), a normal that leaves the surface's own
    // unchanged.
    const unsigned char flat[4] = {128, 128, 255, 255};
    m_white = MakeSolid(1, 1, white);
    m_flatNormal = MakeSolid(1, 1, flat);
    // A soft round spot for particles that bring no texture of their own.
    constexpr int kSize = 32;
    std::vector<unsigned char> spot(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at texel centres, mapped to -1..1: x = 0 gives -0.96875 and x = 16 gives
            // 0.03125.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // A smoothstep of 1 - d: halfway out, 0.25 * 2 = 0.5, stored as 128. Corners beyond
            // the circle get 0.
            const float a = d >= 1 ? 0.0f : (1 - d) * (1 - d) * (3 - 2 * (1 - d)) * 1.0f;
            unsigned char* p = &spot[(y * kSize + x) * 4];
            // Colour stays white even where alpha is 0, so linear filtering brings no dark rim
            // into the edge.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    m_particle = MakeSolid(kSize, kSize, spot.data());
}

GlTextureCache::~GlTextureCache() {
    for (auto& [k, e] : m_entries)
        Release(e);
    const GLuint own[] = {m_white, m_flatNormal, m_particle};
    glDeleteTextures(3, own);
}

// Uploads any tightly packed RGBA image, not just a single colour; the particle spot is made here
// too.
GLuint GlTextureCache::MakeSolid(int w, int h, const unsigned char* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void GlTextureCache::Release(Entry& e) {
    if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
    if (e.texture) glDeleteTextures(1, &e.texture);
    // Clearing the names makes a second Release of the same entry harmless.
    e.framebuffer = e.depth = e.texture = 0;
}

// Acts on whichever texture is bound, so the caller binds it first. A new texture needs force,
// because the entry's initial values may equal the wanted ones while GL still has its own
// defaults.
void GlTextureCache::ApplySampling(Entry& e, const Texture& t, bool force) {
    if (force || e.filter != t.Filter()) {
        e.filter = t.Filter();
        // No mipmaps: painted textures change every frame and would need them rebuilt.
        const GLint f = t.Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    }
    if (force || e.wrap != t.Wrap()) {
        e.wrap = t.Wrap();
        const GLint w = t.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    }
}

void GlTextureCache::Upload(Entry& e, const Texture& t, PixelRect rect, bool whole, FrameStats& stats) {
    const GLenum format = t.Format() == TextureFormat::RGBA8 ? GL_RGBA : GL_RGB;
    // RGB rows need not be multiples of 4 bytes: 5 texels take 15, and GL's default alignment
    // would step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (whole) {
        const GLint internal = t.Format() == TextureFormat::RGBA8 ? GL_RGBA8 : GL_RGB8;
        glTexImage2D(GL_TEXTURE_2D, 0, internal, t.Width(), t.Height(), 0, format, GL_UNSIGNED_BYTE,
                     t.Pixels().data());
        stats.uploadedBytes += static_cast<std::int64_t>(t.Pixels().size());
    } else {
        // Rows are stored top first and uploaded as such: row y of the image is GL row y.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, t.Width());
        // The pointer stays at the start of the image and GL does the skipping: in an image 100
        // wide, a rectangle at (10, 20) starts at texel 20 * 100 + 10 = 2010.
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.x);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.w, rect.h, format, GL_UNSIGNED_BYTE,
                        t.Pixels().data());
        // These settings are global to the context; left set, they would shift the next upload of
        // another texture.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        stats.uploadedBytes += static_cast<std::int64_t>(rect.w) * rect.h * t.Channels();
    }
    ++stats.textureUploads;
    e.width = t.Width();
    e.height = t.Height();
    e.format = t.Format();
}

GLuint GlTextureCache::Prepare(const std::shared_ptr<Texture>& texture, GLuint fallback, FrameStats& stats) {
    if (!texture) return fallback;
    if (texture->IsRenderTarget()) {
        const RenderTarget rt = Target(texture);
        return rt.color ? rt.color : fallback;
    }
    return Refresh(*texture, texture.get(), &texture, fallback, stats);
}

GLuint GlTextureCache::PrepareView(const Texture* texture, GLuint fallback, FrameStats& stats) {
    if (!texture) return fallback;
    if (texture->IsRenderTarget()) {
        // A borrowed pointer cannot become an owner, so a target that nothing has drawn into is
        // not created here and the fallback is shown.
        const RenderTarget rt = FindTarget(*texture);
        return rt.color ? rt.color : fallback;
    }
    return Refresh(*texture, nullptr, nullptr, fallback, stats);
}

// On success the texture is left bound to the active unit; on the fallback path nothing is bound.
// Without a consumer the dirty area is read but not taken, so the owner's next Prepare still finds
// it.
GLuint GlTextureCache::Refresh(const Texture& t, Texture* consumer, const std::shared_ptr<Texture>* owner,
                               GLuint fallback, FrameStats& stats) {
    auto [it, fresh] = m_entries.try_emplace(t.RenderKey());
    Entry& e = it->second;
    // An entry first made for a borrowed texture gains its owner here, and from then on Sweep goes
    // by that owner's life instead of the last use.
    if (owner && !e.owned) {
        e.owner = *owner;
        e.owned = true;
    }
    e.lastUsed = m_frame;
    const std::size_t expected = static_cast<std::size_t>(t.Width()) * t.Height() * t.Channels();
    // GL would read past the end of a pixel buffer that is too short. The message is logged only
    // when the entry is new, not on each draw.
    if (t.Width() <= 0 || t.Height() <= 0 || t.Pixels().size() != expected) {
        if (fresh)
            m_log.Error(fmt::format("render: texture '{}' has {} bytes for {} x {}, drawn white", t.Name(),
                                    t.Pixels().size(), t.Width(), t.Height()));
        return fallback;
    }
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    const bool whole = fresh || e.width != t.Width() || e.height != t.Height() || e.format != t.Format();
    if (whole) {
        // The full upload covers any pending area, so taking it now avoids sending it again next
        // time.
        if (consumer) consumer->TakeDirty();
        Upload(e, t, {0, 0, t.Width(), t.Height()}, true, stats);
    } else if (consumer) {
        if (!t.Dirty().Empty()) Upload(e, t, consumer->TakeDirty(), false, stats);
    } else if (t.Version() != e.version) {
        // A lent texture changed: its own record says where, unless someone already took it.
        if (t.Dirty().Empty())
            Upload(e, t, {0, 0, t.Width(), t.Height()}, true, stats);
        else
            Upload(e, t, t.Dirty(), false, stats);
    }
    // Recorded on both paths, so a view that follows a Prepare in which the area was taken sees
    // the same version and uploads nothing.
    e.version = t.Version();
    ApplySampling(e, t, whole);
    return e.texture;
}

GlTextureCache::RenderTarget GlTextureCache::Target(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->IsRenderTarget() || texture->Width() <= 0 || texture->Height() <= 0) return {};
    const Texture& t = *texture;
    auto [it, fresh] = m_entries.try_emplace(t.RenderKey());
    Entry& e = it->second;
    if (fresh) {
        // Made on first use, possibly in the middle of another pass: keep that pass's target.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        e.owner = texture;
        e.owned = true;
        e.renderTarget = true;
        glGenTextures(1, &e.texture);
        glBindTexture(GL_TEXTURE_2D, e.texture);
        // A null pointer only reserves storage; the clear below gives it defined contents.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        ApplySampling(e, t, true);
        glGenRenderbuffers(1, &e.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.Width(), t.Height());
        glGenFramebuffers(1, &e.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
        // A new target starts black, like a fresh render texture.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        e.width = t.Width();
        e.height = t.Height();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
    return {e.framebuffer, e.texture, e.width, e.height};
}

GlTextureCache::RenderTarget GlTextureCache::FindTarget(const Texture& texture) const {
    auto it = m_entries.find(texture.RenderKey());
    // An entry made by an ordinary upload has no framebuffer and does not count as a target.
    if (it == m_entries.end() || !it->second.renderTarget) return {};
    return {it->second.framebuffer, it->second.texture, it->second.width, it->second.height};
}

void GlTextureCache::Sweep() {
    ++m_frame;
    // Lent textures are not tracked: an unused copy goes after ten seconds of frames.
    constexpr std::int64_t kLentFrames = 600;
    // With checks on every 60th call, a borrowed copy last used at frame 30 goes at 660, and one
    // last used at 60 goes at 720, as 600 is not yet over the limit.
    if (m_frame % 60 != 0) return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const Entry& e = it->second;
        if (e.owned ? e.owner.expired() : m_frame - e.lastUsed > kLentFrames) {
            // The GL names are freed before the entry that holds them is erased; erase then
            // returns the next position, so the loop steps forward only in the other branch.
            Release(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}
} // namespace atelier
