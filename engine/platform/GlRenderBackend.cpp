/*
 * Draws the scenes' cameras and the queued UI into a frame image, shows that image in a visible
 * window, and reads images back for captures and screenshots. UI calls only queue; Render gathers
 * the scenes, draws cameras and UI, empties the queue, presents and then publishes the frame's
 * statistics. Captures draw one camera into a separate target, so they leave the frame image to
 * Render. The entry points that draw or read pixels make the window's context current first.
 */
#include "engine/platform/GlRenderBackend.hpp"

#include "engine/platform/GlWindow.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/ImageFile.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/render/ScreenLayout.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
// The context has to be current before the renderer is made, since its GL calls go to whichever
// context is current.
GlRenderBackend::GlRenderBackend(GlWindow& window, Logger& log)
    : m_window(window), m_log(log), m_contents(std::make_unique<SceneContents>()) {
    m_window.MakeCurrent();
    m_gl = std::make_unique<GlRenderer>(log);
    m_gl->CheckErrors("start-up");
}

// The renderer is released here, while the context is known to be current. The window is held by
// reference and must outlive this object.
GlRenderBackend::~GlRenderBackend() {
    m_window.MakeCurrent();
    m_gl.reset();
}

void GlRenderBackend::FrameDimensions(int& w, int& h) const {
    if (m_window.IsOffscreen()) {
        w = ScreenLayout::ReferenceWidth;
        h = ScreenLayout::ReferenceHeight;
        return;
    }
    int dw = 0, dh = 0;
    m_window.DrawableSize(dw, dh);
    // The window's own pixels (high-DPI included).
    const PixelRect box = ScreenLayout::Letterbox(dw, dh);
    // A window with no drawable area still yields a 1 × 1 frame, so no target is asked for with a
    // zero side.
    w = std::max(box.w, 1);
    h = std::max(box.h, 1);
}

Vec2 GlRenderBackend::FrameSize() const {
    int w = 0, h = 0;
    FrameDimensions(w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void GlRenderBackend::DrawUi(const UiDrawList& list) {
    m_gl->QueueUi(list);
}

void GlRenderBackend::DrawUiQuads(std::span<const UiQuad> quads, std::shared_ptr<const Material> material,
                                  Vec2 screenSize) {
    m_gl->QueueUi(quads, std::move(material), screenSize);
}

// Drops the UI queued for a frame that will not be drawn; otherwise it would still be queued when
// the next Render draws.
void GlRenderBackend::SkipFrame() {
    m_gl->ClearUi();
}

void GlRenderBackend::RenderCameras(const SceneContents& contents) {
    int w = 0, h = 0;
    FrameDimensions(w, h);
    const GlRenderer::Target frame = m_gl->FrameTarget(w, h);
    // Render-target cameras first, so the screen cameras can show their images; then by depth.
    std::vector<Camera*> cameras = contents.cameras;
    // A camera with a target texture sorts before one without, whatever their depths. The sort is
    // stable, so cameras of equal depth keep the order they were gathered in.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool at = a->TargetTexture() != nullptr, bt = b->TargetTexture() != nullptr;
        if (at != bt) return at;
        return a->Depth() < b->Depth();
    });
    // A window at a lower quality draws the world into fewer pixels and scales it up; the UI
    // and the models in panels are drawn over it at the window's own size, so text stays sharp.
    const float scale = m_window.IsOffscreen() ? 1.0f : std::clamp(m_settings.windowResolution, 0.25f, 1.0f);
    // A 405 × 720 frame at scale 0.5 gives 203 × 360, as lround takes 202.5 away from zero. The
    // lower bound of 1 keeps a tiny frame from rounding to nothing.
    const int sw = std::max(static_cast<int>(std::lround(w * scale)), 1),
              sh = std::max(static_cast<int>(std::lround(h * scale)), 1);
    const bool scaled = sw < w || sh < h;
    // At full scale the world is drawn straight into the frame, and the clear and copy further
    // down are skipped.
    const GlRenderer::Target world = scaled ? m_gl->SceneTarget(sw, sh) : frame;
    // What no camera covers stays black.
    m_gl->Clear(world, Color(0, 0, 0, 1));
    const auto draw = [&](Camera& cam, const GlRenderer::Target& into) {
        // A camera's own texture wins over `into`, so such a camera never lands in the frame by
        // this path.
        const GlRenderer::Target target = cam.TargetTexture() ? m_gl->RenderTargetOf(cam.TargetTexture()) : into;
        m_gl->RenderCamera(cam, target, contents, m_settings, m_work);
    };
    for (Camera* cam : cameras)
        if (!cam->DrawsOverUi()) draw(*cam, world);
    if (scaled) {
        m_gl->Clear(frame, Color(0, 0, 0, 1)); // the depth the models in panels start from
        m_gl->Blit(world, frame);
    }
    m_gl->DrawUi(frame, m_work);
    // Models shown inside panels go over the UI.
    for (Camera* cam : cameras)
        if (cam->DrawsOverUi()) draw(*cam, frame);
}

void GlRenderBackend::Render() {
    m_window.MakeCurrent();
    CollectScenes(m_scenes);
    m_contents->Gather(m_scenes);
    RenderCameras(*m_contents);
    // RenderCameras has drawn the queue; it is emptied so that the next frame starts with only its
    // own UI.
    m_gl->ClearUi();
    if (!m_window.IsOffscreen()) {
        int dw = 0, dh = 0;
        m_window.DrawableSize(dw, dh);
        // The frame image may be smaller than the window because of the letterbox, so presenting
        // needs the full drawable size, not the frame's.
        m_gl->PresentFrame(dw, dh);
        m_window.Swap();
    }
    m_haveFrame = true;
    ++m_frames;
    m_gl->Sweep();
    m_gl->CheckErrors("a frame");
    // CaptureCamera also passes m_work to the renderer, so whatever a capture between two frames
    // records there is published with the following frame.
    m_stats = m_work;
    m_work = {};
}

// Draws one camera at renderWidth × renderHeight and returns a readWidth × readHeight part as RGB.
// The sizes are validated before any GL work. The scenes are gathered afresh into a local, so a
// capture works before the first Render and leaves m_contents alone. Queued UI is neither drawn
// nor dropped.
std::shared_ptr<Texture> GlRenderBackend::CaptureCamera(Camera& camera, int renderWidth, int renderHeight,
                                                        int readWidth, int readHeight) {
    ValidateCaptureSize(renderWidth, renderHeight, readWidth, readHeight);
    m_window.MakeCurrent();
    CollectScenes(m_scenes);
    SceneContents contents;
    contents.Gather(m_scenes);
    const GlRenderer::Target target = m_gl->CaptureTarget(renderWidth, renderHeight);
    m_gl->Clear(target, Color(0, 0, 0, 1));
    m_gl->RenderCamera(camera, target, contents, m_settings, m_work);
    // The lower-left corner of the image: its last readHeight rows.
    const auto rgba = m_gl->ReadPixels(target, 0, renderHeight - readHeight, readWidth, readHeight);
    m_gl->CheckErrors("a camera capture");
    auto tex = std::make_shared<Texture>(fmt::format("Capture_{}x{}", readWidth, readHeight), readWidth,
                                         readHeight, TextureFormat::RGB8);
    auto& px = tex->Pixels();
    // Four bytes in, three out, alpha dropped: pixel 2 is read from bytes 8 to 10 and stored at 6
    // to 8. Widening before the multiplication keeps the count out of int.
    for (std::size_t i = 0, n = static_cast<std::size_t>(readWidth) * readHeight; i < n; ++i) {
        px[i * 3 + 0] = rgba[i * 4 + 0];
        px[i * 3 + 1] = rgba[i * 4 + 1];
        px[i * 3 + 2] = rgba[i * 4 + 2];
    }
    return tex;
}

void GlRenderBackend::ReadRenderTarget(Texture& target) {
    if (!target.IsRenderTarget())
        throw std::invalid_argument(
            fmt::format("render: texture '{}' is not a render target", target.Name()));
    m_window.MakeCurrent();
    // When the renderer has nothing to read, the pixels become zero, so the caller does not see
    // those of an earlier read.
    if (!m_gl->ReadRenderTarget(target))
        std::fill(target.Pixels().begin(), target.Pixels().end(), std::uint8_t{0});
}

// Null until Render has run once, and also when the current frame has no framebuffer; callers must
// check, as SaveScreenshot does.
std::shared_ptr<Texture> GlRenderBackend::ReadFrame() {
    if (!m_haveFrame) return nullptr;
    m_window.MakeCurrent();
    // The frame as drawn, even if the window changed size since.
    const GlRenderer::Target frame = m_gl->CurrentFrame();
    const int w = frame.width, h = frame.height;
    if (!frame.framebuffer) return nullptr;
    const auto rgba = m_gl->ReadPixels(frame, 0, 0, w, h);
    auto tex = std::make_shared<Texture>("Frame", w, h, TextureFormat::RGB8);
    auto& px = tex->Pixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            px[i * 3 + static_cast<std::size_t>(c)] = rgba[i * 4 + static_cast<std::size_t>(c)];
    return tex;
}

bool GlRenderBackend::SaveScreenshot(const std::filesystem::path& file) {
    auto frame = ReadFrame();
    if (!frame) {
        m_log.Warning(fmt::format("render: no frame drawn yet, screenshot '{}' not written", file.string()));
        return false;
    }
    return WritePng(*frame, file, m_log);
}
} // namespace atelier
