/*
 * Ties script command names to the event bus and the level autoplayer. Each handler first fetches
 * the main scene's container, so a command used too early fails under its own name. begin-level
 * only publishes an event, while the two autoplay commands start a sequence and then register a
 * condition that holds the script until that sequence has stopped.
 */
#include "game/automation/GameScriptCommands.hpp"

#include "engine/app/Application.hpp"
#include "engine/automation/Script.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/automation/LevelAutoplay.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/types/GameStateChange.hpp"
#include "game/types/events/Event_GameStateChange.hpp"

#include <memory>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
// The callback is asked anew for each command, so no container is kept between commands. An empty
// callback and a null result fail alike.
Container& Main(const std::function<Container*()>& main, const ScriptCommand& c) {
    Container* container = main ? main() : nullptr;
    if (!container) throw std::runtime_error(c.name + ": the main scene is not loaded");
    return *container;
}

void AutoplayStep(Application& app, Container& c, const ScriptCommand& cmd) {
    auto& timeLines = c.Resolve<TimeLineFacade>();
    // StepIE is a plain function, not a coroutine: for a step it cannot play it throws right here,
    // before anything is started.
    SequenceHandle play =
        app.Scheduler().Start(LevelAutoplay::StepIE(app, c, cmd.name), timeLines.GetNode().LifeToken());
    // The script goes on when the step is played out.
    app.ScriptWaitWhile([play] { return play.IsRunning(); });
}

void AutoplayLevel(Application& app, const std::function<Container*()>& main, const ScriptCommand& cmd) {
    AutoplayPolicy policy = app.Options().autoplayPolicy;
    // Without an argument the policy from the application options stays in force.
    if (!cmd.args.empty()) {
        if (cmd.args[0] == "accept") policy = AutoplayPolicy::Accept;
        else if (cmd.args[0] == "decline") policy = AutoplayPolicy::Decline;
        else throw std::runtime_error(cmd.name + ": the policy is accept or decline, not " + cmd.args[0]);
    }
    struct Run {
        Run(Application& a, const std::function<Container*()>& m, AutoplayPolicy p) : player(a, m, p) {}
        LevelAutoplay player;
        LevelAutoplayReport report;
        SequenceHandle play;
    };
    // PlayIE works on the player and writes to the report by reference after this function has
    // returned. The wait condition shares ownership of both, which keeps them alive while the
    // sequence runs.
    auto run = std::make_shared<Run>(app, main, policy);
    run->play = app.Scheduler().Start(run->player.PlayIE(run->report));
    app.ScriptWaitWhile([run] {
        // PlayIE stores a failure in the report instead of throwing it, so the error is looked at
        // only once the sequence has stopped, and is thrown here to fail the script.
        if (run->play.IsRunning()) return true;
        if (!run->report.error.empty()) throw std::runtime_error(run->report.error);
        return false;
    });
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
    app.AddScriptCommand("autoplay-level", [&app, mainContainer](const ScriptCommand& cmd) {
        Main(mainContainer, cmd);
        AutoplayLevel(app, mainContainer, cmd);
    });
}
} // namespace atelier
