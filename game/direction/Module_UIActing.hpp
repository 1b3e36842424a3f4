#pragma once
// The UI director: opens and closes panels as the game state changes. The loading screen is the
// reaction built so far; the level panels join it as they are built.
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/startup/Module_DataInGame.hpp"
#include "game/startup/settings/Module_SceneIndex.hpp"

namespace atelier {
struct Event_GameStateChange;

class Module_UIActing : public IInitializable, public IDisposable {
public:
    Module_UIActing(EventBus& bus, PanelManager& panels, SequenceScheduler& scheduler, Module_SceneIndex& sceneIndex,
                    Module_DataInGame& dataInGame)
        : m_bus(bus), m_panels(panels), m_scheduler(scheduler), m_sceneIndex(sceneIndex), m_dataInGame(dataInGame) {}

    void Initialize() override;
    void Dispose() override { m_disposable.Clear(); }

private:
    void M_onGameStateChange(const Event_GameStateChange& e);

    EventBus& m_bus;
    PanelManager& m_panels;
    SequenceScheduler& m_scheduler;
    Module_SceneIndex& m_sceneIndex;
    Module_DataInGame& m_dataInGame;
    DisposableBag m_disposable;
};
} // namespace atelier
