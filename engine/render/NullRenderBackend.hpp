#pragma once
// The headless back end: draws nothing and needs no GPU. Captures still return a texture of the
// requested size, filled with what the camera clears to (its background colour for a skybox or
// solid-colour camera, black otherwise), so code that photographs keeps working in tests. UI
// batches are counted, then dropped. There is no frame image to save.
#include "engine/core/Log.hpp"
#include "engine/render/RenderBackend.hpp"

namespace atelier {
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(Logger& log) : m_log(log) {}

    void DrawUi(const UiDrawList& list) override;
    void DrawUiQuads(std::span<const UiQuad> quads, std::shared_ptr<const Material> material,
                     Vec2 screenSize = Vec2(720, 1280)) override;
    void Render() override;
    void SkipFrame() override;
    using RenderBackend::CaptureCamera;
    std::shared_ptr<Texture> CaptureCamera(Camera& camera, int renderWidth, int renderHeight, int readWidth,
                                           int readHeight) override;
    void ReadRenderTarget(Texture& target) override;
    std::shared_ptr<Texture> ReadFrame() override { return nullptr; }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    Vec2 FrameSize() const override;

private:
    Logger& m_log;
    FrameStats m_work;
};
} // namespace atelier
