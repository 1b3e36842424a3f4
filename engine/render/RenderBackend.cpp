#include "engine/render/RenderBackend.hpp"

#include "engine/scene/SceneManager.hpp"

namespace atelier {
void RenderBackend::UseScenes(SceneManager& scenes) {
    SetSceneSource([&scenes](std::vector<Scene*>& out) {
        out.push_back(&scenes.PersistentScene());
        for (auto& s : scenes.Scenes())
            out.push_back(s.get());
    });
}

void RenderBackend::CollectScenes(std::vector<Scene*>& out) const {
    out.clear();
    if (m_sceneSource) m_sceneSource(out);
    // A scene whose activation is held back shows nothing yet.
    std::erase_if(out, [](Scene* s) { return !s || !s->IsActivated(); });
}
} // namespace atelier
