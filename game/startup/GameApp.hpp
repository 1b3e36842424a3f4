#pragma once
// The game's composition root: registers the two scenes, composes their containers through the
// installers, ticks them, and answers the automation snapshot.
#include "engine/platform/AppOptions.hpp"
#include "engine/app/Application.hpp"
#include "engine/app/GameHost.hpp"
#include "engine/di/Container.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/types/GameStateChange.hpp"
#include "game/settings/GameSettingsInstaller.hpp"

#include <memory>
#include <optional>

namespace atelier {
class AutoplayRun;
struct StageRigObjects;

class GameApp : public GameHost {
public:
    GameApp();
    ~GameApp() override;
    void Boot(Application& app) override;
    void Tick() override;
    nlohmann::json Snapshot() override;
    void Shutdown() override;

    Container* InitContainer() const { return m_initContainer.get(); }
    Container* MainContainer() const { return m_mainContainer.get(); }

private:
    void M_preflight(Application& app);
    void M_registerPanels(Application& app);
    void M_loadInitScene(Application& app);
    void M_loadMainScene(Application& app);
    // A stage point on the canvas's screen (where panels place things) / on the reference screen
    // (where scripted touches land).
    Vec2 M_worldToScreen(const Vec3& world) const;
    Vec2 M_worldToReference(const Vec3& world) const;

    Application* m_app = nullptr;
    GameSettingsInstaller m_settings;
    StepRegistry m_steps = StepRegistry::Filled();
    int m_levelStarts = 0;
    std::unique_ptr<Container> m_initContainer;
    std::unique_ptr<Container> m_mainContainer;
    std::optional<GameStateChange> m_lastState;
    Disposable m_stateWatch;
    Disposable m_processWatch;
    Disposable m_stepCompleteWatch;
    StageRigObjects* m_stage = nullptr;
    std::unique_ptr<AutoplayRun> m_autoplay; // --autoplay N
};

// Runs the game (or the content check) with these options; the process exit code.
int RunGame(const AppOptions& options);
} // namespace atelier
