#pragma once
// The UI director: decides which panel is on screen as the game state changes and when a panel is
// asked for. Panels are addressed by name, so a panel that is not registered yet fails loudly in
// the log with its name instead of taking the game down.
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/startup/Module_DataInGame.hpp"
#include "game/startup/settings/Module_SceneIndex.hpp"

#include <any>
#include <string_view>

namespace atelier {
struct Event_GameStateChange;

class Module_UIActing : public IInitializable, public IDisposable {
public:
    // After Success the playing panel stays for these two stretches, then nothing is shown for the
    // third before the success panel.
    static constexpr float SuccessHold = 0.5f;
    static constexpr float SuccessHoldMore = 0.21f;
    static constexpr float SuccessGap = 0.2f;
    static constexpr float FlashDelay = 0.01f;
    static constexpr float MainSceneDelay = 0.2f;

    Module_UIActing(EventBus& bus, PanelManager& panels, SequenceScheduler& scheduler,
                    Module_SceneIndex& sceneIndex, Module_DataInGame& dataInGame, Logger& log)
        : m_bus(bus), m_panels(panels), m_scheduler(scheduler), m_sceneIndex(sceneIndex),
          m_dataInGame(dataInGame), m_log(log) {}

    void Initialize() override;
    void Dispose() override { m_disposable.Clear(); }

private:
    void M_onGameStateChange(const Event_GameStateChange& e);
    Sequence SuccessIE();
    // Opens a panel by name; an unregistered one is logged as an error naming it, and null returned.
    Panel* M_open(std::string_view name, PanelLayer layer, std::any data = {});

    EventBus& m_bus;
    PanelManager& m_panels;
    SequenceScheduler& m_scheduler;
    Module_SceneIndex& m_sceneIndex;
    Module_DataInGame& m_dataInGame;
    Logger& m_log;
    DisposableBag m_disposable;
};
} // namespace atelier
