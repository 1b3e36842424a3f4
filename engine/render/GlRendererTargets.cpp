// GlRenderer: the images it draws into, the UI batch, the copy to the window and read-backs.
#include "engine/render/GlRenderer.hpp"

#include "engine/render/ScreenLayout.hpp"
#include "engine/render/ShaderLibrary.hpp"

#include <cmath>
#include <fmt/format.h>

namespace atelier {
// Names that are 0 are skipped and t is reset afterwards, so a second call does nothing and the
// next Resize sees no framebuffer and builds anew.
void GlRenderer::Release(OwnedTarget& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

// Keeps the images while the size stays and otherwise rebuilds them, so their old contents are
// lost and Targets handed out earlier hold deleted names. The test looks at the size only, not at
// withDepth: one OwnedTarget has to be requested with the same withDepth each time.
void GlRenderer::Resize(OwnedTarget& t, int width, int height, bool withDepth) {
    if (t.framebuffer && t.width == width && t.height == height) return;
    Release(t);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is one mip level, and GL's default minifying filter expects a full chain: without this
    // the texture would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // On failure everything goes back to zero, so the caller gets framebuffer 0 and size 0. Clear,
    // Blit, DrawUi and PresentFrame test for that 0, since binding it would mean drawing into the
    // window. The next request tries again.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        m_log.Error(fmt::format("render: framebuffer of {} x {} is incomplete (status {:#x})", width, height,
                                status));
        Release(t);
        return;
    }
    t.width = width;
    t.height = height;
}

GlRenderer::Target GlRenderer::FrameTarget(int width, int height) {
    Resize(m_frame, width, height, true);
    return {m_frame.framebuffer, m_frame.width, m_frame.height};
}

GlRenderer::Target GlRenderer::CaptureTarget(int width, int height) {
    Resize(m_capture, width, height, true);
    return {m_capture.framebuffer, m_capture.width, m_capture.height};
}

GlRenderer::Target GlRenderer::SceneTarget(int width, int height) {
    Resize(m_scene, width, height, true);
    return {m_scene.framebuffer, m_scene.width, m_scene.height};
}

// Copies colour only, not depth. Both images keep their top row first, so the rows need no flip
// here, unlike in PresentFrame.
void GlRenderer::Blit(const Target& from, const Target& to) {
    if (!from.framebuffer || !to.framebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
    glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::Target GlRenderer::RenderTargetOf(const std::shared_ptr<Texture>& texture) {
    const GlTextureCache::RenderTarget rt = m_textures.Target(texture);
    return {rt.framebuffer, rt.width, rt.height};
}

void GlRenderer::Clear(const Target& target, const Color& color) {
    if (!target.framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    // glClear obeys the depth mask: with depth writes left off, the depth buffer would keep its
    // old values.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::PresentFrame(int drawableWidth, int drawableHeight) {
    if (!m_frame.framebuffer) return;
    const PixelRect box = ScreenLayout::Letterbox(drawableWidth, drawableHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // The blit covers the letterbox rectangle alone, so the bars around it get their black from
    // this clear of the whole window.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frame.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The frame keeps its top row first; the window's row 0 is its bottom.
    const int top = drawableHeight - box.y, bottom = drawableHeight - box.y - box.h;
    // Giving the upper edge first makes the blit mirror vertically. With a drawable 1000 high and
    // a box at y 100, 800 high, top is 900 and bottom is 100, so the frame's row 0 lands at the
    // box's upper edge.
    glBlitFramebuffer(0, 0, m_frame.width, m_frame.height, box.x, top, box.x + box.w, bottom,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The buffer has its full size before the checks, so a target without a framebuffer yields w * h *
// 4 zero bytes, not an empty vector.
std::vector<std::uint8_t> GlRenderer::ReadPixels(const Target& target, int x, int y, int w, int h) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    if (!target.framebuffer || w <= 0 || h <= 0) return out;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Rows must be tightly packed to fit the buffer: an alignment of 8 would pad a row 3 pixels
    // wide from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Memory row r is image row r (top first), so a region reads straight out.
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// When this returns false the texture's pixels are left as they were. The rows read have the size
// of the GPU image.
bool GlRenderer::ReadRenderTarget(Texture& target) {
    if (!target.IsRenderTarget()) return false;
    // Only a target cameras drew into has GPU pixels.
    const GlTextureCache::RenderTarget rt = m_textures.FindTarget(target);
    if (!rt.framebuffer) return false;
    auto rgba = ReadPixels({rt.framebuffer, rt.width, rt.height}, 0, 0, rt.width, rt.height);
    target.Pixels() = std::move(rgba);
    return true;
}

// Adds the corners to the shared vertex list, then lengthens the last run or starts a new one.
// Only the last run is considered, because joining an earlier one would change which quads are
// painted on top. The run keeps a raw texture pointer but shares the material, so textures must
// outlive DrawUi or be dropped with ClearUi.
void GlRenderer::AppendUi(std::span<const UiQuad> quads, const Texture* texture,
                          const std::shared_ptr<const Material>& material, const UiRect* clip,
                          Vec2 screenSize) {
    if (quads.empty()) return;
    const std::size_t first = m_uiVertices.size() / 4;
    for (const UiQuad& q : quads) {
        // Adding 0.5 rounds to the nearest byte where the cast alone would cut off: 0.5 becomes
        // 127.5 + 0.5 = 128.
        const std::uint8_t col[4] = {static_cast<std::uint8_t>(Clamp01(q.color.r) * 255 + 0.5f),
                                     static_cast<std::uint8_t>(Clamp01(q.color.g) * 255 + 0.5f),
                                     static_cast<std::uint8_t>(Clamp01(q.color.b) * 255 + 0.5f),
                                     static_cast<std::uint8_t>(Clamp01(q.color.a) * 255 + 0.5f)};
        for (std::size_t k = 0; k < 4; ++k)
            m_uiVertices.push_back(
                {q.position[k].x, q.position[k].y, q.uv[k].x, q.uv[k].y, {col[0], col[1], col[2], col[3]}});
    }
    if (!m_uiRuns.empty()) {
        UiRun& last = m_uiRuns.back();
        const bool sameClip = last.clipped == (clip != nullptr) && (!clip || last.clip == *clip);
        // Materials compare by pointer, so equal copies do not merge. With a run of 3 quads from
        // 0, two more in the same state have first = 3, and the run grows to 5.
        if (last.texture == texture && last.material == material && sameClip &&
            last.screenSize == screenSize && last.firstQuad + last.quadCount == first) {
            last.quadCount += quads.size();
            return;
        }
    }
    UiRun run;
    run.firstQuad = first;
    run.quadCount = quads.size();
    run.texture = texture;
    run.material = material;
    run.clipped = clip != nullptr;
    if (clip) run.clip = *clip;
    run.screenSize = screenSize;
    m_uiRuns.push_back(std::move(run));
}

void GlRenderer::QueueUi(const UiDrawList& list) {
    const auto& quads = list.Quads();
    // DrawUi divides by the screen size, so a list without a usable one falls back to the
    // reference size. The other overload takes its screenSize as given, and both sides must be
    // positive.
    const Vec2 screen =
        list.ScreenSize().x > 0 && list.ScreenSize().y > 0 ? list.ScreenSize() : Vec2(720, 1280);
    for (const UiBatch& b : list.Batches()) {
        // A batch that reaches past the quads is dropped whole, since subspan with such a range is
        // undefined. Ending exactly at the last quad is fine.
        if (b.first + b.count > quads.size()) continue;
        // An index that is negative or past the end means no clipping. AppendUi copies the
        // rectangle, so the pointer need only last for the call.
        const UiRect* clip = b.clip >= 0 && static_cast<std::size_t>(b.clip) < list.Clips().size()
                                 ? &list.Clips()[static_cast<std::size_t>(b.clip)]
                                 : nullptr;
        AppendUi(std::span(quads).subspan(b.first, b.count), b.texture, nullptr, clip, screen);
    }
}

void GlRenderer::QueueUi(std::span<const UiQuad> quads, std::shared_ptr<const Material> material,
                         Vec2 screenSize) {
    // Runs of quads that share a texture.
    std::size_t begin = 0;
    // i goes one past the last quad to flush the final run, and the size test comes first so that
    // quads[i] is not read there. Textures A, A, B append [0, 2) at i = 2 and [2, 3) at i = 3. An
    // empty span never enters the loop.
    for (std::size_t i = 1; i <= quads.size(); ++i)
        if (i == quads.size() || quads[i].texture != quads[begin].texture) {
            AppendUi(quads.subspan(begin, i - begin), quads[begin].texture, material, nullptr, screenSize);
            begin = i;
        }
}

// DrawUi leaves the queue in place, so it can be drawn into several targets; without this call the
// quads would be drawn again with the next ones queued.
void GlRenderer::ClearUi() {
    m_uiVertices.clear();
    m_uiRuns.clear();
}

// Uploads all queued vertices once, then issues one draw for each run in queue order. Depth
// testing is off, so that order alone decides what covers what.
void GlRenderer::DrawUi(const Target& target, FrameStats& stats) {
    if (m_uiRuns.empty() || !target.framebuffer) return;
    const std::size_t quads = m_uiVertices.size() / 4;
    EnsureQuadIndices(quads);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uiVertices.size() * sizeof(UiVertex)),
                 m_uiVertices.data(), GL_STREAM_DRAW);
    glBindVertexArray(m_uiVao);
    m_lastProgram = nullptr;
    m_lastMaterial = nullptr;
    for (const UiRun& run : m_uiRuns) {
        const bool shine = run.material && run.material->HasProperty("_ShineLocation");
        GlProgram* program = m_programs.Get({ProgramFamily::Ui, 0, false, shine});
        if (!program) continue;
        glUseProgram(program->id);
        BlendState blend{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, CullMode::Off,
                         Material::QueueTransparent};
        // A material may choose its blend factors, but culling and depth writes stay off: a
        // mirrored quad must still show.
        if (run.material && (run.material->HasProperty(MaterialKeys::SrcBlend) ||
                             run.material->HasProperty(MaterialKeys::DstBlend))) {
            blend = ResolveBlendState(*run.material);
            blend.cull = CullMode::Off;
            blend.zWrite = false;
        }
        ApplyBlend(blend);
        ApplyMaterial(*program, run.material.get(), nullptr, stats);
        // The texture bound below can replace one the material set, so the material is forgotten
        // and the next run applies its values in full.
        m_lastMaterial = nullptr;
        // The quads' texture is the image; a material's own "_MainTex" does not replace it.
        if (program->mainTexUnit >= 0) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(program->mainTexUnit));
            glBindTexture(GL_TEXTURE_2D, m_textures.PrepareView(run.texture, m_textures.White(), stats));
        }
        if (program->uiScale >= 0)
            glUniform2f(program->uiScale, 2.0f / run.screenSize.x, 2.0f / run.screenSize.y);
        if (run.clipped) {
            // The frame's rows run top first, as the clip rectangle's do.
            const float sx = target.width / run.screenSize.x, sy = target.height / run.screenSize.y;
            glEnable(GL_SCISSOR_TEST);
            // Scissor boxes are in target pixels. On a target 360 wide with a 720 wide screen sx
            // is 0.5, so a clip at x 101 with width 51 starts at pixel 50 and is 26 wide.
            glScissor(static_cast<GLint>(std::floor(run.clip.x * sx)),
                      static_cast<GLint>(std::floor(run.clip.y * sy)),
                      static_cast<GLsizei>(std::ceil(run.clip.width * sx)),
                      static_cast<GLsizei>(std::ceil(run.clip.height * sy)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is a byte offset into the index buffer, at six 32-bit indices a quad:
        // a run from quad 3 starts at byte 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        ++stats.uiDrawCalls;
        stats.triangles += static_cast<std::int64_t>(run.quadCount) * 2;
    }
    stats.uiQuads += static_cast<int>(quads);
    // Scissoring also limits clears and blits, so it must not outlast the batch. The depth test
    // stays off, and a later pass that needs it has to enable it.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Sweep() {
    if (m_rigidSkins.size() > 1024) m_rigidSkins.clear(); // meshes come and go; the answers are cheap to find again
    m_textures.Sweep();
    m_meshes.Sweep();
}

// GL can hold several errors, so the loop runs until none is left. It keeps draining after eight
// have been logged; otherwise an old error would be blamed on a later where.
void GlRenderer::CheckErrors(const char* where) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (m_errorsLogged >= 8) continue;
        ++m_errorsLogged;
        m_log.Error(fmt::format("render: GL error {:#x} during {}", e, where));
    }
}
} // namespace atelier
