/*
 * Plays the step through real finger input: it waits for a choose button, lets the row settle,
 * taps and waits for the completion signal. Either wait running out ends in an exception that
 * fails the run.
 */
#include "game/play/makeup/MakeupAutoplay.hpp"

#include "engine/flow/Disposable.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <stdexcept>

namespace atelier {
Sequence MakeupAutoplay::PlayIE(SequenceScheduler& scheduler, Input& input, PanelManager& panels, Module_DataInGame& dataInGame) {
    // The playing panel hands a completed step on in the same frame: the completion is heard.
    bool completed = false;
    // The flag latches, so the false that a choice publishes before its true cannot undo a
    // completion already heard.
    Disposable watch = dataInGame.StepComplete().Subscribe([&completed](const bool& v) { completed = completed || v; });
    // One deadline serves both waits: a button found after 8 s, plus 1 s of settling, leaves about
    // 1 s for the completion.
    const double until = scheduler.GetTime().TimeSinceStart() + Timeout;
    auto late = [&] { return scheduler.GetTime().TimeSinceStart() > until; };
    co_await scheduler.WaitUntil([&] { return static_cast<bool>(panels.FindPressable("ChooseButton")) || late(); });
    co_await scheduler.Wait(RowSettle);
    const PressResult button = panels.FindPressable("ChooseButton");
    if (!button) throw std::runtime_error("autoplay-step: makeup found no accessory to choose: " + button.message);
    // Panel and input measure y from opposite edges, hence the flip.
    const Vec2 at(button.point.x, static_cast<float>(ScreenLayout::ReferenceHeight) - button.point.y);
    input.FingerDown(Finger, at);
    co_await scheduler.NextFrame();
    input.FingerUp(Finger, at);
    co_await scheduler.WaitUntil([&] { return completed || late(); });
    if (!completed) throw std::runtime_error("autoplay-step: makeup did not complete after the choice");
}
} // namespace atelier
