/*
 * Gathers the scenes to draw and checks capture sizes for the back ends. UseScenes installs a
 * callback that lists the scenes, and CollectScenes runs it and filters the result.
 */
#include "engine/render/RenderBackend.hpp"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/scene/SceneManager.hpp"

namespace atelier {
// The callback keeps a reference to the manager and a bare pointer to the UI scene, so both must
// outlive its use. It reads the manager's list on each call, so scenes added later are included.
void RenderBackend::UseScenes(SceneManager& scenes, Scene* uiScene) {
    SetSceneSource([&scenes, uiScene](std::vector<Scene*>& out) {
        out.push_back(&scenes.PersistentScene());
        for (auto& s : scenes.Scenes())
            out.push_back(s.get());
        // Last, so the stage's light stays the one the scenes are lit by.
        if (uiScene) out.push_back(uiScene);
    });
}

// Old contents of `out` are dropped first, and with no source set it stays empty. Filtering keeps
// the order, so an activated UI scene remains last.
void RenderBackend::CollectScenes(std::vector<Scene*>& out) const {
    out.clear();
    if (m_sceneSource) m_sceneSource(out);
    // A scene whose activation is held back shows nothing yet.
    std::erase_if(out, [](Scene* s) { return !s || !s->IsActivated(); });
}

// Rendering at 1024 x 1024 and reading 512 x 512 passes; reading 2048 x 512 from it throws.
void RenderBackend::ValidateCaptureSize(int renderWidth, int renderHeight, int readWidth, int readHeight) {
    if (renderWidth <= 0 || renderHeight <= 0 || renderWidth > 8192 || renderHeight > 8192)
        throw std::invalid_argument(
            fmt::format("render: capture size {} x {} is outside 1..8192", renderWidth, renderHeight));
    if (readWidth <= 0 || readHeight <= 0 || readWidth > renderWidth || readHeight > renderHeight)
        throw std::invalid_argument(
            fmt::format("render: capture read size {} x {} must lie inside the render size {} x {}",
                        readWidth, readHeight, renderWidth, renderHeight));
}
} // namespace atelier
