#pragma once
// Marks its scene object to survive scene loads: at the end of the frame it was created in, its
// root moves into the persistent scene.
#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/SceneManager.hpp"

namespace atelier {
class DontDestroy : public Component {
public:
    explicit DontDestroy(SceneManager& scenes) : m_scenes(scenes) {}

protected:
    void Awake() override { m_scenes.MarkPersistentAtEndOfFrame(GetNode()); }

private:
    SceneManager& m_scenes;
};
} // namespace atelier
