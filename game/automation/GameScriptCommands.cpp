#include "game/automation/GameScriptCommands.hpp"

#include "engine/app/Application.hpp"
#include "engine/automation/Script.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "game/automation/CutAutoplay.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/PlayProcessStates.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/startup/GameStateChange.hpp"
#include "game/startup/Module_DataInGame.hpp"
#include "game/startup/events/Event_GameStateChange.hpp"
#include "game/startup/settings/PlayProcessState_CutSettings.hpp"

#include <stdexcept>
#include <string>

namespace atelier {
namespace {
Container& Main(const std::function<Container*()>& main, const ScriptCommand& c) {
    Container* container = main ? main() : nullptr;
    if (!container) throw std::runtime_error(c.name + ": the main scene is not loaded");
    return *container;
}

void AutoplayStep(Application& app, Container& c, const ScriptCommand& cmd) {
    auto& level = c.Resolve<LevelFacade>();
    auto& data = c.Resolve<Module_DataInGame>();
    const int step = data.Step();
    const auto& codes = level.StepIndexes();
    if (step < 1 || step > static_cast<int>(codes.size()))
        throw std::runtime_error(cmd.name + ": no step is being played (step " + std::to_string(step) + ")");
    const int code = codes[static_cast<std::size_t>(step - 1)];
    if (code != 1)
        throw std::runtime_error(cmd.name + ": step " + std::to_string(step) + " has code " + std::to_string(code) +
                                 " (state " + std::string(ToString(level.NowPlayProcessState())) +
                                 "), which the autoplayer cannot play; it plays cutting (code 1)");
    auto& timeLines = c.Resolve<TimeLineFacade>();
    const auto& cut = c.Resolve<PlayProcessState_CutSettings>();
    // Long enough after a lift for the view to settle before the next touch.
    const float pause = cut.OutPathTime + 0.2f;
    SequenceHandle play = app.Scheduler().Start(
        CutAutoplay::PlayIE(app.Scheduler(), app.GetInput(), timeLines, data, pause), timeLines.GetNode().LifeToken());
    // The script goes on when the step is played out.
    app.ScriptWaitWhile([play] { return play.IsRunning(); });
}
} // namespace

void GameScriptCommands::Register(Application& app, std::function<Container*()> mainContainer) {
    app.AddScriptCommand("begin-level", [&app, mainContainer](const ScriptCommand& cmd) {
        Main(mainContainer, cmd);
        app.Bus().Publish(Event_GameStateChange{GameStateChange::Start});
    });
    app.AddScriptCommand("autoplay-step", [&app, mainContainer](const ScriptCommand& cmd) {
        AutoplayStep(app, Main(mainContainer, cmd), cmd);
    });
}
} // namespace atelier
