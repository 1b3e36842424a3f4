/*
 * Loads scenes from builders registered by build index, runs them each frame and unloads them in
 * reverse order of loading. LoadScene does everything in one call, while LoadSceneAsync queues an
 * operation that Update moves forward through Advance. A separate persistent scene lives outside
 * m_scenes, updates before the loaded ones and is not touched by UnloadAll. Nodes queued to move
 * there are transferred in FlushDestroyed, before the pending destroys run.
 */
#include "engine/scene/SceneManager.hpp"

#include <stdexcept>
#include <string>

namespace atelier {

SceneManager::SceneManager() : m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

// Runs the unload hooks while the builders and the persistent scene still exist.
SceneManager::~SceneManager() { UnloadAll(); }

// Registering an index again replaces its builder.
void SceneManager::Register(int buildIndex, SceneBuilder builder) { m_builders[buildIndex] = std::move(builder); }

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : m_scenes)
        if (s->BuildIndex() == buildIndex) return s.get();
    return nullptr;
}

Scene& SceneManager::LoadScene(int buildIndex) {
    auto it = m_builders.find(buildIndex);
    if (it == m_builders.end())
        throw std::out_of_range("scene: no scene registered at build index " + std::to_string(buildIndex));
    // Created dormant, so that load can build the whole tree before the first Awake runs. The
    // activate hook then sees components that are already awake.
    m_scenes.push_back(std::make_unique<Scene>(it->second.name, buildIndex, false));
    Scene& scene = *m_scenes.back();
    if (!m_active) m_active = &scene;
    if (it->second.load) it->second.load(scene);
    scene.Activate();
    if (it->second.activate) it->second.activate(scene);
    return scene;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int buildIndex, bool allowActivation) {
    // Checked here so that an unknown index fails at the caller and not later in Advance. Nothing
    // is built until the next Update.
    if (!m_builders.count(buildIndex))
        throw std::out_of_range("scene: no scene registered at build index " + std::to_string(buildIndex));
    auto op = std::make_shared<AsyncSceneLoad>();
    op->m_buildIndex = buildIndex;
    op->m_allowActivation = allowActivation;
    m_pending.push_back(op);
    return op;
}

// Takes one step per call. The first builds the dormant scene and stops at 0.9; a later one
// activates it and reaches 1.0, so even a load allowed to activate needs two updates. While
// activation is not allowed, the operation stays pending at 0.9.
void SceneManager::Advance(AsyncSceneLoad& op) {
    auto& builder = m_builders.at(op.m_buildIndex);
    if (!op.m_loaded) {
        m_scenes.push_back(std::make_unique<Scene>(builder.name, op.m_buildIndex, false));
        op.m_scene = m_scenes.back().get();
        if (builder.load) builder.load(*op.m_scene);
        op.m_loaded = true;
        op.m_progress = 0.9f; // as far as a held-back load goes
        return;
    }
    if (op.m_allowActivation && !op.m_done) {
        op.m_scene->Activate();
        if (builder.activate) builder.activate(*op.m_scene);
        op.m_progress = 1.0f;
        op.m_done = true;
    }
}

void SceneManager::Update() {
    auto pending = m_pending; // a builder may start another load
    for (auto& op : pending) Advance(*op);
    // Loads queued by a builder during the loop are not done yet and stay for the next update.
    std::erase_if(m_pending, [](auto& op) { return op->m_done; });
}

void SceneManager::MarkPersistent(Node& node) {
    // Persistence applies to whole trees, so the topmost ancestor is moved along with everything
    // below it.
    Node* root = &node;
    while (root->Parent()) root = root->Parent();
    root->SetParent(nullptr);
    if (&root->GetScene() == m_persistent.get()) return;
    // Re-home the root into the persistent scene through a temporary parent there.
    Node& holder = m_persistent->CreateNode("__holder");
    // SetParent takes the target scene from the new parent and keeps the current one for nullptr.
    // The first call therefore changes the scene, and the second makes the node a root there,
    // leaving the holder empty before it is destroyed.
    root->SetParent(&holder, true);
    root->SetParent(nullptr, true);
    m_persistent->DestroyImmediate(holder);
}

void SceneManager::UpdateScenes(float dt) {
    m_persistent->Update(dt);
    // Indexed with the size read each time, because a callback may load a scene and grow the list;
    // a scene added this way is reached in the same pass.
    for (std::size_t i = 0; i < m_scenes.size(); ++i) m_scenes[i]->Update(dt);
}

void SceneManager::LateUpdateScenes(float dt) {
    m_persistent->LateUpdate(dt);
    for (std::size_t i = 0; i < m_scenes.size(); ++i) m_scenes[i]->LateUpdate(dt);
}

void SceneManager::MarkPersistentAtEndOfFrame(Node& node) {
    // The token lets the flush detect a node that was freed in the meantime before it touches the
    // pointer.
    m_toPersist.push_back({&node, node.LifeToken()});
}

void SceneManager::FlushDestroyed() {
    // Moves between scenes happen here, where no scene is walking its nodes.
    auto moves = std::move(m_toPersist);
    // Requests made while the moves run are collected for the next flush.
    m_toPersist.clear();
    for (auto& [node, life] : moves)
        if (!life.expired() && !node->IsDestroyPending()) MarkPersistent(*node);
    m_persistent->FlushDestroyed();
    for (auto& s : m_scenes) s->FlushDestroyed();
}

void SceneManager::UnloadAll() {
    // Unfinished async loads are dropped and will not be activated.
    m_pending.clear();
    // Later scenes depend on earlier ones (the main scene sees the start-up scene's services).
    while (!m_scenes.empty()) {
        auto& scene = m_scenes.back();
        auto it = m_builders.find(scene->BuildIndex());
        // The hook runs before the pop, while the scene's nodes are still there.
        if (it != m_builders.end() && it->second.unload) it->second.unload(*scene);
        m_scenes.pop_back();
    }
    m_active = nullptr;
}
} // namespace atelier
