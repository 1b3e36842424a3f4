#pragma once
// The GL 3.3 back end: draws into an off-screen frame image (the 720 × 1280 reference size when
// the window is off-screen, the letterboxed window area otherwise) and, with a visible window,
// copies it letterboxed into the window and swaps. Needs the window's GL context current.
#include "engine/core/Log.hpp"
#include "engine/render/RenderBackend.hpp"

#include <memory>

namespace atelier {
class GlWindow;
class GlRenderer;
struct SceneContents;

class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend(GlWindow& window, Logger& log);
    ~GlRenderBackend() override;

    void DrawUi(const UiDrawList& list) override;
    void DrawUiQuads(std::span<const UiQuad> quads, std::shared_ptr<const Material> material,
                     Vec2 screenSize = Vec2(720, 1280)) override;
    void Render() override;
    void SkipFrame() override;
    using RenderBackend::CaptureCamera;
    std::shared_ptr<Texture> CaptureCamera(Camera& camera, int renderWidth, int renderHeight, int readWidth,
                                           int readHeight) override;
    void ReadRenderTarget(Texture& target) override;
    std::shared_ptr<Texture> ReadFrame() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    Vec2 FrameSize() const override;

private:
    void FrameDimensions(int& w, int& h) const;
    void RenderCameras(const SceneContents& contents);

    GlWindow& m_window;
    Logger& m_log;
    std::unique_ptr<GlRenderer> m_gl;
    std::unique_ptr<SceneContents> m_contents;
    std::vector<Scene*> m_scenes;
    FrameStats m_work;
    bool m_haveFrame = false;
    std::int64_t m_frames = 0;
};
} // namespace atelier
