#include "game/play/dyenails/DyeNailsAutoplay.hpp"

#include "engine/flow/Disposable.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/play/dyenails/DyeNailsAssets.hpp"
#include "game/play/dyenails/DyeNailsFacade.hpp"
#include "game/play/dyenails/NailPieceCollider.hpp"
#include "game/play/dyenails/PlayProcessState_DyeNails.hpp"
#include "game/rooms/IRoomDyeNails.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <fmt/format.h>
#include <stdexcept>
#include <vector>

namespace atelier {
namespace {
constexpr float kHeight = static_cast<float>(ScreenLayout::ReferenceHeight);

// Waits for `done`, failing the play with `what` when it takes too long.
Sequence WaitForIE(SequenceScheduler& scheduler, std::function<bool()> done, float limit, std::string what) {
    const double until = scheduler.GetTime().TimeSinceStart() + limit;
    co_await scheduler.WaitUntil([&] { return done() || scheduler.GetTime().TimeSinceStart() > until; });
    if (!done()) throw std::runtime_error(fmt::format("autoplay-step: nail dyeing stalled {}", what));
}

// The finger glides from `from` to `to` over a few frames, as a hand would.
Sequence GlideIE(SequenceScheduler& scheduler, Input& input, Vec2 from, Vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) {
        input.FingerMove(DyeNailsAutoplay::Finger, glm::mix(from, to, static_cast<float>(i) / frames));
        co_await scheduler.NextFrame();
    }
}
} // namespace

Vec2 DyeNailsAutoplay::TouchOf(const Camera& camera, const Vec3& world) {
    const Vec3 p = camera.WorldToScreenPoint(world, ScreenLayout::ReferenceSize());
    return {p.x, kHeight - p.y};
}

Vec2 DyeNailsAutoplay::FingerFor(const Camera& camera, const Vec3& world) {
    return TouchOf(camera, world) - Vec2(0, PlayProcessState_DyeNails::TouchOffsetShare * kHeight);
}

Sequence DyeNailsAutoplay::PlayIE(Services s) {
    auto built = [&s] { return s.facade.NowStep.Value() >= 1 && s.facade.View && s.facade.BreakPieces(); };
    co_await WaitForIE(s.scheduler, built, StageTimeout, "waiting for the old nail");
    // The camera cuts to the close-up a moment after the step is built.
    co_await s.scheduler.Wait(0.5f);

    if (s.facade.NowStep.Value() == 1) {
        IRoomDyeNails& room = s.facade.Room();
        Node* drill = room.PointNailClean().Child(0);
        if (!drill) throw std::runtime_error("autoplay-step: nail dyeing has no drill to press");
        Vec2 finger = TouchOf(s.camera, drill->TransformPoint(DyeNailsAssets::GripCentre));
        s.input.FingerDown(Finger, finger);
        co_await s.scheduler.NextFrame();
        co_await s.scheduler.NextFrame();
        std::vector<Node*> pieces;
        for (const auto& p : s.facade.BreakPieces()->Children()) pieces.push_back(p.get());
        for (Node* piece : pieces) {
            auto* collider = piece->GetComponent<NailPieceCollider>();
            if (!collider || collider->Breaked.Value()) continue;
            // Over the piece at the height the drill rides at (where it stands once picked up),
            // then across it along the nail should the first touch miss.
            Vec3 at = piece->Position();
            at.y = drill->Position().y;
            for (float dz : {0.0f, 0.004f, -0.004f, 0.0f}) {
                const Vec2 next = FingerFor(s.camera, at + Vec3(0, 0, dz));
                co_await GlideIE(s.scheduler, s.input, finger, next, 8);
                finger = next;
                const double until = s.scheduler.GetTime().TimeSinceStart() + PieceTimeout / 4;
                co_await s.scheduler.WaitUntil(
                    [&] { return collider->Breaked.Value() || s.scheduler.GetTime().TimeSinceStart() > until; });
                if (collider->Breaked.Value()) break;
            }
            if (!collider->Breaked.Value())
                throw std::runtime_error(fmt::format("autoplay-step: nail dyeing could not trim {}", piece->Name()));
        }
        s.input.FingerUp(Finger, finger);
        co_await s.scheduler.NextFrame();
    }

    co_await WaitForIE(
        s.scheduler, [&s] { return s.facade.NowStep.Value() >= 2 && static_cast<bool>(s.panels.FindPressable("PolishButton")); },
        StageTimeout, "waiting for the polish chooser");
    // The chooser slides up for half a second; tap it where it comes to rest.
    co_await s.scheduler.Wait(0.6f);
    const PressResult polish = s.panels.FindPressable("PolishButton");
    if (!polish) throw std::runtime_error("autoplay-step: nail dyeing found no polish to choose");
    const Vec2 tap(polish.point.x, kHeight - polish.point.y);
    s.input.FingerDown(Finger, tap);
    co_await s.scheduler.NextFrame();
    s.input.FingerUp(Finger, tap);
    co_await s.scheduler.NextFrame();

    // Hold on the nail until the polish covers it and the step ends. The playing panel hands a
    // completed step on in the same frame, so the completion is heard rather than looked at.
    bool completed = false;
    Disposable watch = s.dataInGame.StepComplete().Subscribe([&completed](const bool& v) { completed = completed || v; });
    const Vec2 nail = TouchOf(s.camera, s.facade.Room().PointNail().Position());
    s.input.FingerDown(Finger, nail);
    co_await WaitForIE(s.scheduler, [&] { return completed || s.facade.NowStep.Value() >= 3; }, StageTimeout, "while polishing");
    co_await WaitForIE(s.scheduler, [&] { return completed; }, StageTimeout, "after polishing");
    s.input.FingerUp(Finger, nail);
    co_await s.scheduler.NextFrame();
}
} // namespace atelier
