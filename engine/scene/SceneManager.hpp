#pragma once
// Loaded scenes, the active scene, a persistent scene for objects that survive loads, and additive
// loading by build index with held-back activation. A scene's content comes from the builder
// registered for its build index: Load builds nodes (and whatever the scene composes) while the
// scene is dormant, Activate runs once activation is allowed.
#include "engine/scene/Scene.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace atelier {

struct SceneBuilder {
    std::string name;
    // Runs on the first frame of the load: builds the scene's objects, still dormant.
    std::function<void(Scene&)> load;
    // Runs when the scene activates, after its nodes got Awake/OnEnable.
    std::function<void(Scene&)> activate;
    // Runs before the scene is destroyed (unload or shutdown).
    std::function<void(Scene&)> unload;
};

class AsyncSceneLoad {
public:
    // Loading progress: at most 0.9 while activation is held back, 1 when done.
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    int BuildIndex() const { return m_buildIndex; }
    Scene* GetScene() const { return m_scene; }

private:
    friend class SceneManager;
    int m_buildIndex = -1;
    float m_progress = 0;
    bool m_done = false;
    bool m_allowActivation = true;
    bool m_loaded = false;
    Scene* m_scene = nullptr;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void Register(int buildIndex, SceneBuilder builder);
    bool IsRegistered(int buildIndex) const { return m_builders.count(buildIndex) != 0; }

    // Loads and activates at once (used for the first scene).
    Scene& LoadScene(int buildIndex);
    // Starts an additive load; it advances in Update, one stage per frame.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex, bool allowActivation = true);

    Scene* ActiveScene() const { return m_active; }
    void SetActiveScene(Scene& scene) { m_active = &scene; }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_scenes; }
    // Holds the root nodes marked to survive scene loads.
    Scene& PersistentScene() { return *m_persistent; }
    void MarkPersistent(Node& node);
    // The same, deferred to the end of the frame (safe from inside a component's lifecycle).
    void MarkPersistentAtEndOfFrame(Node& node);

    // Per frame: advances pending loads.
    void Update();
    void UpdateScenes(float dt);
    void LateUpdateScenes(float dt);
    void FlushDestroyed();
    void UnloadAll();

private:
    void Advance(AsyncSceneLoad& op);
    std::map<int, SceneBuilder> m_builders;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    std::vector<std::shared_ptr<AsyncSceneLoad>> m_pending;
    Scene* m_active = nullptr;
    std::vector<std::pair<Node*, std::weak_ptr<const void>>> m_toPersist;
};
} // namespace atelier
