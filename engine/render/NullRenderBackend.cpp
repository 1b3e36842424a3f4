/*
 * Stands in for drawing by counting. UI quads and camera captures add to m_work during a frame;
 * Render publishes those counts as m_stats and starts again from zero, while SkipFrame throws them
 * away.
 */
#include "engine/render/NullRenderBackend.hpp"

#include "engine/render/ScreenLayout.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
void NullRenderBackend::DrawUi(const UiDrawList& list) {
    m_work.uiQuads += static_cast<int>(list.Quads().size());
}

// The material and screen size are left unnamed because only the number of quads matters here.
void NullRenderBackend::DrawUiQuads(std::span<const UiQuad> quads, std::shared_ptr<const Material>, Vec2) {
    m_work.uiQuads += static_cast<int>(quads.size());
}

// Batches of 10 and 5 quads before this call give uiQuads 15. The copy must come before the reset,
// or the counts would be lost.
void NullRenderBackend::Render() {
    m_stats = m_work;
    m_work = {};
}

// m_stats is not touched, so it keeps the counts of the last rendered frame.
void NullRenderBackend::SkipFrame() {
    m_work = {};
}

std::shared_ptr<Texture> NullRenderBackend::CaptureCamera(Camera& camera, int renderWidth, int renderHeight,
                                                          int readWidth, int readHeight) {
    // The render size is only checked; the texture takes the read size.
    ValidateCaptureSize(renderWidth, renderHeight, readWidth, readHeight);
    const bool clears = camera.ClearFlags() == CameraClearFlags::Skybox ||
                        camera.ClearFlags() == CameraClearFlags::SolidColor;
    const Color c = clears ? camera.BackgroundColor() : Color(0, 0, 0, 1);
    // Clamping keeps the cast within 0..255, and adding 0.5 rounds to nearest: 0.5 gives 128, not
    // 127.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    const std::uint8_t rgb[3] = {byte(c.r), byte(c.g), byte(c.b)};
    auto tex = std::make_shared<Texture>(fmt::format("Capture_{}x{}", readWidth, readHeight), readWidth,
                                         readHeight, TextureFormat::RGB8);
    auto& px = tex->Pixels();
    for (std::size_t i = 0; i < px.size(); i += 3)
        std::copy(rgb, rgb + 3, px.begin() + static_cast<std::ptrdiff_t>(i));
    // Counted in the frame under way, so it reaches m_stats at the next Render.
    ++m_work.cameras;
    return tex;
}

// The target's pixels stay as they are; only the kind of texture is checked.
void NullRenderBackend::ReadRenderTarget(Texture& target) {
    if (!target.IsRenderTarget())
        throw std::invalid_argument(
            fmt::format("render: texture '{}' is not a render target", target.Name()));
}

bool NullRenderBackend::SaveScreenshot(const std::filesystem::path& file) {
    m_log.Warning(
        fmt::format("render: headless run draws no frame, screenshot '{}' not written", file.string()));
    return false;
}

Vec2 NullRenderBackend::FrameSize() const {
    return ScreenLayout::ReferenceSize();
}
} // namespace atelier
