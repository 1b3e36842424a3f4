#pragma once
// The renderer as the game sees it. One back end is made at start-up (GlRenderBackend for the
// window and off-screen runs, NullRenderBackend for headless ones) and handed to whoever needs
// it; nothing outside the platform layer knows which one runs.
//
// A frame: the canvas's draw list is queued with DrawUi while the frame runs, then Render draws every
// active camera of the scenes (render-target cameras first, then by depth), the queued UI on top,
// then the cameras that draw over the UI (3D models inside panels), and clears the queue. A frame that is not drawn calls SkipFrame instead.
#include "engine/render/Camera.hpp"
#include "engine/render/FrameStats.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/UiDrawList.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace atelier {
class Scene;
class SceneManager;

class RenderBackend {
public:
    // Fills the list with the scenes to draw this frame.
    using SceneSource = std::function<void(std::vector<Scene*>&)>;

    virtual ~RenderBackend() = default;
    RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    void SetSceneSource(SceneSource source) { m_sceneSource = std::move(source); }
    // Draws every activated scene of the manager and its persistent scene, and the UI's own scene
    // when given (its camera draws the panels' 3D models).
    void UseScenes(SceneManager& scenes, Scene* uiScene = nullptr);

    RenderSettings& Settings() { return m_settings; }
    const RenderSettings& Settings() const { return m_settings; }

    // Queues the canvas's quads, drawn over every camera in list order, one draw call per batch,
    // clipped by the list's clip rectangles. Textures are read, not owned: they must live until
    // the frame is rendered. Positions are in pixels of the list's screen size (origin top-left).
    virtual void DrawUi(const UiDrawList& list) = 0;
    // Queues quads with a material (the UI shader; one with "_ShineLocation" adds the travelling
    // glint of shining images), in pixels of a screen of the given size.
    virtual void DrawUiQuads(std::span<const UiQuad> quads, std::shared_ptr<const Material> material,
                             Vec2 screenSize = Vec2(720, 1280)) = 0;
    virtual void Render() = 0;
    virtual void SkipFrame() = 0;

    // Renders the camera now into a renderWidth × renderHeight image (the camera need not be
    // enabled) and returns its lower-left readWidth × readHeight pixels as a new RGB texture.
    virtual std::shared_ptr<Texture> CaptureCamera(Camera& camera, int renderWidth, int renderHeight,
                                                   int readWidth, int readHeight) = 0;
    std::shared_ptr<Texture> CaptureCamera(Camera& camera, int width, int height) {
        return CaptureCamera(camera, width, height, width, height);
    }
    // Copies what cameras drew into a render target into its CPU pixels (RGBA).
    virtual void ReadRenderTarget(Texture& target) = 0;
    // The last drawn frame as an RGB texture of FrameSize(), or null when nothing was drawn.
    virtual std::shared_ptr<Texture> ReadFrame() = 0;
    // Writes the last drawn frame as PNG; false (and a log line) when there is none to write.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;

    // Pixel size of the frame image (the reference size, or the letterboxed window area).
    virtual Vec2 FrameSize() const = 0;
    const FrameStats& LastFrameStats() const { return m_stats; }

protected:
    void CollectScenes(std::vector<Scene*>& out) const;
    RenderSettings m_settings;
    FrameStats m_stats;

private:
    SceneSource m_sceneSource;

protected:
    // Both back ends refuse the same capture sizes, with the same message.
    static void ValidateCaptureSize(int renderWidth, int renderHeight, int readWidth, int readHeight);
};
} // namespace atelier
