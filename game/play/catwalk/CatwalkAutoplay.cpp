/*
 * Runs the catwalk without a player, as a coroutine that waits for the panel to open and then
 * polls it until it closes. A pass presses the best pose card when the cards are at rest and no
 * turn is running, or else the next button once that is at rest. Taps are finger events at the
 * control's own point, so they reach the panel the way a touch does.
 */
#include "game/play/catwalk/CatwalkAutoplay.hpp"

#include "engine/core/Log.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/PoseConfigRead.hpp"
#include "game/play/catwalk/UICatwalkPanel.hpp"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace atelier {
namespace {
constexpr int Finger = 0;
constexpr float ReferenceHeight = 1280.0f;

// A group counts as arrived within half a unit of x 0; the active check rules out a hidden group
// that happens to stand there.
bool InPlace(const Node& group) { return group.ActiveInHierarchy() && std::abs(group.LocalPosition().x) < 0.5f; }

// One finger down and up on the named control, where a player's finger would go.
Sequence TapIE(SequenceScheduler* scheduler, Input* input, PanelManager* panels, std::string name) {
    PressResult r = panels->FindPressable(name);
    if (!r) co_return;
    // The vertical axis is flipped: a control at y 200 is touched at 1280 - 200 = 1080.
    const Vec2 at(r.point.x, ReferenceHeight - r.point.y);
    input->FingerDown(Finger, at);
    co_await scheduler->NextFrame();
    input->FingerUp(Finger, at);
    co_await scheduler->NextFrame();
}
} // namespace

int CatwalkAutoplay::BestChoice(const PoseConfigRead& poses, int a, int b, int c) {
    const int choice[3] = {a, b, c};
    int best = 0;
    // Strictly greater keeps the earlier card, so maxima of 30, 50 and 50 give position 1.
    for (int i = 1; i < 3; ++i)
        if (poses.PoseAt(choice[i]).m_Max > poses.PoseAt(choice[best]).m_Max) best = i;
    return best;
}

Sequence CatwalkAutoplay::PlayIE(SequenceScheduler& scheduler, Input& input, PanelManager& panels, const PoseConfigRead& poses,
                                 Logger& log) {
    co_await scheduler.WaitUntil([&] { return panels.IsOpen<UICatwalkPanel>(); });
    UICatwalkPanel* panel = panels.Get<UICatwalkPanel>();
    while (panel->IsOpen()) {
        if (InPlace(panel->Choose()) && !panel->TurnRunning()) {
            const int best = BestChoice(poses, panel->ChoicePose(0), panel->ChoicePose(1), panel->ChoicePose(2));
            // Positions count from 0 but the control names from 1: position 2 is Choose_3.
            const std::string name = fmt::format("Choose_{}", best + 1);
            log.Info(fmt::format("autoplay: catwalk pose {} ({})", panel->ChoicePose(best), name));
            co_await TapIE(&scheduler, &input, &panels, name);
            // The pick slides the cards away; wait for the turn to play out.
            co_await scheduler.WaitUntil([&] { return !panel->IsOpen() || !panel->TurnRunning(); });
            continue;
        }
        if (InPlace(panel->NextButton().GetNode())) {
            log.Info("autoplay: catwalk NextButton");
            co_await TapIE(&scheduler, &input, &panels, "NextButton");
            co_await scheduler.NextFrame();
            continue;
        }
        co_await scheduler.NextFrame();
    }
}
} // namespace atelier
