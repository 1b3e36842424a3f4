/*
 * Drives the step through finger input alone and reads the facade to see what came of it. A round
 * picks a loose gem, presses on it, checks that it is held, drags it to the rope and waits for
 * PearlOnRope to change size. Failed rounds add to a running count that both selects the next gem
 * to try and ends the loop at 40. It also stops when no loose gem is visible or the rope is gone,
 * even if the step is not complete.
 */
#include "game/play/necklace/NecklaceAutoplay.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/necklace/MakeNecklaceFacade.hpp"
#include "game/play/necklace/MakeNecklaceView.hpp"
#include "game/play/necklace/PlayProcessState_MakeNecklace.hpp"
#include "game/play/necklace/SinglePearlView.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace atelier {
namespace {
constexpr Vec2 kScreen = PlayProcessState_MakeNecklace::ScreenSize;

// Where the eye sees a world point, as on a screenshot (origin top left).
Vec2 OnScreen(const Camera& camera, const Vec3& world) { return Vec2(camera.WorldToScreenPoint(world, kScreen)); }
// Touches are y up.
Vec2 AsTouch(Vec2 screen) { return Vec2(screen.x, kScreen.y - screen.y); }

// The margins are in pixels from the top left, so the top 160 and the bottom 40 rows are left out.
bool Visible(Vec2 p) { return p.x > 20 && p.x < kScreen.x - 20 && p.y > 160 && p.y < kScreen.y - 40; }

bool AnyHeld(const MakeNecklaceFacade& facade) {
    return std::any_of(facade.Pearls.begin(), facade.Pearls.end(),
                       [](const SinglePearlView* g) { return g->GetState() == SinglePearlView::State::InHand; });
}

// Loose gems the eye can find on the table, nearest the camera's middle first.
std::vector<Vec2> LooseGems(const MakeNecklaceFacade& facade, const Camera& camera) {
    std::vector<Vec2> out;
    for (const SinglePearlView* g : facade.Pearls) {
        if (g->GetState() != SinglePearlView::State::InIdle) continue;
        const Vec2 p = OnScreen(camera, g->GetNode().Position());
        if (Visible(p)) out.push_back(p);
    }
    // Sideways distance from x 360 counts ten times as much as height: a gem at (300, 500) scores
    // 60 + 50 = 110 and goes before one at (400, 900) with 40 + 90 = 130.
    std::sort(out.begin(), out.end(), [](Vec2 a, Vec2 b) { return std::abs(a.x - 360) + a.y * 0.1f < std::abs(b.x - 360) + b.y * 0.1f; });
    return out;
}
} // namespace

Sequence NecklaceAutoplay::PlayIE(SequenceScheduler& scheduler, Input& input, MakeNecklaceFacade& facade, Camera& camera,
                                  Module_DataInGame& dataInGame) {
    const auto done = [&] { return dataInGame.StepComplete().Value(); };
    co_await scheduler.WaitUntil([&] { return facade.View != nullptr && !facade.Pearls.empty(); });
    // Every pile is poured within 12 × 0.05 s; then they come to rest.
    co_await scheduler.Wait(SettleTime);

    int misses = 0;
    while (!done() && misses < 40) {
        const std::vector<Vec2> loose = LooseGems(facade, camera);
        if (loose.empty() || !facade.View) break;
        // The miss count steps through the candidates, so a gem that cannot be grasped is not
        // tried forever: with 5 loose gems and 7 misses, index 2 is taken.
        const Vec2 from = loose[static_cast<std::size_t>(misses) % loose.size()];
        input.FingerDown(Finger, AsTouch(from));
        // The press gets two frames to take effect before the gem states are read.
        co_await scheduler.NextFrame();
        co_await scheduler.NextFrame();
        if (!AnyHeld(facade)) {
            input.FingerUp(Finger, AsTouch(from));
            ++misses;
            co_await scheduler.NextFrame();
            continue;
        }
        // The held gem floats 10 % of the screen above the finger: aim that point at the rope's
        // middle link.
        const int middle = std::max(0, facade.RopeLength() / 2);
        Node* link = facade.Link(middle);
        // Screen y grows downward here, so adding the offset puts the finger below the link and
        // the floating gem on it.
        const Vec2 aim = (link ? OnScreen(camera, link->Position()) : Vec2(360, 500)) +
                         Vec2(0, PlayProcessState_MakeNecklace::TouchOffsetShare * kScreen.y);
        const std::size_t before = facade.PearlOnRope.size();
        const double start = scheduler.GetTime().TimeSinceStart();
        float t = 0;
        while (t < 1.0f && facade.PearlOnRope.size() == before) {
            // Progress follows the clock, not the frame count: 0.25 s into a 0.5 s lift the finger
            // is halfway. The loop ends early if the gem threads on the way.
            t = std::min(1.0f, static_cast<float>(scheduler.GetTime().TimeSinceStart() - start) / LiftTime);
            input.FingerMove(Finger, AsTouch(glm::mix(from, aim, t)));
            co_await scheduler.NextFrame();
        }
        const double reached = scheduler.GetTime().TimeSinceStart();
        // The timeout runs from the end of the lift, and a gem that has already threaded passes at
        // once.
        co_await scheduler.WaitUntil([&] {
            return facade.PearlOnRope.size() != before || scheduler.GetTime().TimeSinceStart() - reached > ThreadTimeout;
        });
        // Judged before the finger goes up, so a change caused by the release does not count as
        // success.
        if (facade.PearlOnRope.size() == before) ++misses;
        input.FingerUp(Finger, AsTouch(aim));
        co_await scheduler.Wait(0.3f);
    }
}
} // namespace atelier
