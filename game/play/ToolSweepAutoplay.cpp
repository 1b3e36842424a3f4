/*
 * Drives a tool-dragging step through the touch input, as a coroutine that advances with the
 * scheduler's frames. Each pass presses the tool where the camera sees it, sweeps the garment's
 * current screen rectangle in rows, lifts the finger and compares the progress value with the best
 * so far. The passes end when the step is done, the tool is gone, progress is full or stalled, or
 * the pass limit is reached. A step that ends by Next then gets that button pressed. Positions are
 * kept with y down and flipped only when handed to the input.
 */
#include "game/play/ToolSweepAutoplay.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace atelier {
namespace {
constexpr Vec2 kScreen(ToolSweepAutoplay::ScreenWidth, ToolSweepAutoplay::ScreenHeight);

// Reference pixels with y down (as on a screenshot) to the touch back end's y up.
Vec2 ToTouch(Vec2 yDown) { return {yDown.x, kScreen.y - yDown.y}; }

// Keeps a point 4 pixels inside the screen, so x stays within 4 to 716 and y within 4 to 1276.
Vec2 Clamp(Vec2 p) { return glm::clamp(p, Vec2(4), kScreen - Vec2(4)); }
} // namespace

// Projects the eight corners of each active, drawn piece's bounds and grows one rectangle round
// them. The result is generous, since a box's corners reach further than the mesh in it.
std::optional<ToolSweepAutoplay::Rect> ToolSweepAutoplay::ScreenRect(const Camera& camera, const std::vector<Node*>& pieces) {
    std::optional<Rect> out;
    for (Node* piece : pieces) {
        if (!piece || !piece->ActiveInHierarchy()) continue;
        const Renderer* r = piece->GetComponent<Renderer>();
        if (!r || !r->DrawnMesh()) continue;
        const Bounds b = r->DrawnMesh()->CachedBounds();
        const Mat4& m = piece->LocalToWorld();
        for (int i = 0; i < 8; ++i) {
            // The three bits of i pick min or max per axis: i = 5 gives max x, min y, max z.
            const Vec3 local((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
            const Vec3 s = camera.WorldToScreenPoint(Vec3(m * Vec4(local, 1)), kScreen);
            // Drops corners behind or almost at the camera, whose projection would be meaningless;
            // written as a negated test so that a NaN depth is dropped too.
            if (!(s.z > 0.05f) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
            const Vec2 p(s.x, s.y);
            if (!out) out = Rect{p, p};
            out->min = glm::min(out->min, p);
            out->max = glm::max(out->max, p);
        }
    }
    if (out) {
        // The rectangle is cut to the screen only after all corners are in, so a piece reaching
        // past the edge is swept up to the edge.
        out->min = glm::clamp(out->min, Vec2(0), kScreen);
        out->max = glm::clamp(out->max, Vec2(0), kScreen);
    }
    return out;
}

// The app, camera and data are held by reference across every wait and must outlive the sequence;
// the target is a copy owned by it.
Sequence ToolSweepAutoplay::PlayIE(Application& app, const Camera& camera, Module_DataInGame& dataInGame,
                                   ToolSweepTarget target) {
    SequenceScheduler& s = app.Scheduler();
    Input& input = app.GetInput();
    // The step's tool and garment are built a moment after the step is asked for.
    co_await s.WaitUntil([&] { return target.tool() != nullptr && !target.cloth().empty(); });
    co_await s.Wait(1.2f); // the tools slide in and the bar starts to follow

    int best = dataInGame.Process().Value();
    int stalled = 0;
    for (int pass = 0; pass < MaxPasses && !target.done(); ++pass) {
        Node* tool = target.tool();
        // Leaves before the finger goes down, so each press below is matched by the release at the
        // end of its pass.
        if (!tool) break;
        const Vec3 t = camera.WorldToScreenPoint(tool->Position(), kScreen);
        Vec2 finger = Clamp(Vec2(t.x, t.y));
        input.FingerDown(Finger, ToTouch(finger));
        co_await s.Wait(0.2f);
        // Every other pass, first hold to one side a while so she shows another side.
        if (pass % 2 == 1) {
            // Passes 1, 5, 9 and 13 (counted from 0) hold at the right, x = 633.6; passes 3, 7 and
            // 11 at the left, x = 86.4.
            const Vec2 side(pass % 4 == 1 ? kScreen.x * 0.88f : kScreen.x * 0.12f, kScreen.y * 0.5f);
            // 30 frames of up to 26 pixels per axis make 780, more than the screen's width, so the
            // finger reaches the side from anywhere.
            for (int f = 0; f < 30; ++f) {
                finger += glm::clamp(side - finger, Vec2(-PixelsPerFrame), Vec2(PixelsPerFrame));
                input.FingerMove(Finger, ToTouch(Clamp(finger)));
                co_await s.NextFrame();
            }
            co_await s.Wait(0.35f);
        }
        // Rows over the garment as it stands now; the working point passes over each row.
        const auto rect = ScreenRect(camera, target.cloth());
        if (rect)
            app.Log().Info(fmt::format("autoplay: pass {} over the garment at ({:.0f}, {:.0f})-({:.0f}, {:.0f})", pass + 1,
                                       rect->min.x, rect->min.y, rect->max.x, rect->max.y));
        if (rect) {
            // The first row lies half a step in. With a top of 400, a bottom of 500 and a step of
            // 40, the rows are 420, 460 and 500.
            const float top = rect->min.y + target.rowStep * 0.5f, bottom = rect->max.y;
            bool leftToRight = true;
            for (float y = top; y <= bottom && !target.done(); y += target.rowStep) {
                const float x0 = leftToRight ? rect->min.x : rect->max.x;
                const float x1 = leftToRight ? rect->max.x : rect->min.x;
                // The working point lies above the finger, so the finger runs touchOffset pixels
                // below the row it is meant to cover.
                const Vec2 rowStart(x0, y + target.touchOffset), rowEnd(x1, y + target.touchOffset);
                for (const Vec2 goal : {rowStart, rowEnd}) {
                    while (glm::length(goal - finger) > 1.0f && !target.done()) {
                        const Vec2 d = goal - finger;
                        // The last move takes the whole remainder and lands on the goal. The
                        // finger itself is left unclamped and only the sent position is clamped;
                        // otherwise a goal beyond the screen edge could never be reached and the
                        // loop would not end.
                        finger += glm::length(d) > PixelsPerFrame ? glm::normalize(d) * PixelsPerFrame : d;
                        input.FingerMove(Finger, ToTouch(Clamp(finger)));
                        co_await s.NextFrame();
                    }
                }
                leftToRight = !leftToRight;
            }
        }
        input.FingerUp(Finger, ToTouch(Clamp(finger)));
        co_await s.Wait(0.7f);
        const int now = dataInGame.Process().Value();
        // Only a new best resets the count. Readings of 40, 55, 55, 55 stop after the fourth pass,
        // the second in a row without a rise.
        if (now > best) {
            best = now;
            stalled = 0;
        } else if (++stalled >= StalledPasses) {
            break;
        }
        if (now >= 100) break;
    }
    if (target.done() || !target.endsByNext) co_return;
    // The bar has stopped rising: the player goes on with Next.
    const double giveUp = s.GetTime().TimeSinceStart() + NextWait;
    co_await s.WaitUntil([&] {
        return target.done() || s.GetTime().TimeSinceStart() > giveUp || app.Panels().FindPressable("Btn_Next").Ok();
    });
    if (target.done()) co_return;
    // The wait also ends when its time runs out, so the button has to be looked for again here.
    if (!app.Panels().FindPressable("Btn_Next").Ok())
        throw std::runtime_error(fmt::format("autoplay: the bar stopped at {}% and no Next button came", dataInGame.Process().Value()));
    co_await s.Wait(0.3f); // the button slides in
    // Looked up afresh after the slide, so that the press goes to where the button is now.
    const PressResult r = app.Panels().FindPressable("Btn_Next");
    app.Log().Info(fmt::format("autoplay: Next at {}%", dataInGame.Process().Value()));
    input.FingerDown(Finger, ToTouch(r.point));
    // Keeps press and release on separate frames.
    co_await s.NextFrame();
    input.FingerUp(Finger, ToTouch(r.point));
    co_await s.NextFrame();
}
} // namespace atelier
