#include "game/play/shave/ShaveAutoplay.hpp"

#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/fur/FurToolPlayer.hpp"
#include "game/play/shave/IShaveView.hpp"
#include "game/play/shave/PlayProcessState_Shave.hpp"
#include "game/play/shave/ShaveFacade.hpp"
#include "game/play/shave/ShaveFurCollider.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/settings/PlayProcessState_ShaveSettings.hpp"

#include <cmath>
#include <memory>
#include <vector>

namespace atelier {
Sequence ShaveAutoplay::PlayIE(SequenceScheduler& scheduler, Input& input, EventBus& bus, ShaveFacade& facade,
                               Camera& camera, const Node& furEye, const PlayProcessState_ShaveSettings& settings) {
    auto done = std::make_shared<bool>(false);
    DisposableBag watch;
    watch += bus.Subscribe<Event_GameProcessNext>([done](const Event_GameProcessNext&) { *done = true; });

    // The tools are built a moment after the step begins, then slide in.
    co_await scheduler.WaitUntil([&] {
        IShaveView* can = facade.FoamKitView();
        return *done || (can && can->m_Root->ActiveInHierarchy() && facade.Fur());
    });
    co_await scheduler.Wait(0.6f);

    FurToolPlayer hand(scheduler, input, camera, furEye, [&facade] { return facade.Fur(); }, settings.CameraDistance,
                       PlayProcessState_Shave::NearestStrandGap);
    for (int stage = 1; stage <= 2 && !*done; ++stage) {
        IShaveView* tool = stage == 1 ? facade.FoamKitView() : facade.ShaveView();
        if (stage == 2) {
            // The razor flies in once the can has gone.
            co_await scheduler.WaitUntil([&] {
                IShaveView* razor = facade.ShaveView();
                return *done || (razor && razor->m_Root->ActiveInHierarchy() && std::abs(razor->m_Root->Position().y) < 1e-3f);
            });
            tool = facade.ShaveView();
        }
        if (*done || !tool) break;
        const Vec3 rest = tool->m_All->Position();
        // Where the finger must be for the working end to stand over a strand.
        const Vec3 workingEnd = tool->m_Particle->Position() - rest;
        hand.Down(FurToolPlayer::ToScreen(camera, FurToolPlayer::MiddleOf(*tool->m_All)));
        co_await scheduler.NextFrame();
        // The can goes for hair without foam; the razor for any hair left (its mist foams it).
        int guard = 0;
        while (!*done && guard++ < 2000) {
            if (stage == 1 && facade.ShaveView() && facade.ShaveView()->m_Root->ActiveSelf()) break;
            const std::vector<ShaveFurCollider*> strands = FurToolPlayer::LiveStrands<ShaveFurCollider>(facade.Fur());
            const bool foamed = stage == 2;
            ShaveFurCollider* next = hand.NearestToFinger(strands, [&](const ShaveFurCollider& s) { return s.m_added.Value() == foamed; });
            if (!next && stage == 2) next = hand.NearestToFinger(strands, [](const ShaveFurCollider& s) { return !s.m_added.Value(); });
            if (!next) {
                co_await scheduler.NextFrame();
                continue;
            }
            // Foam flies from the nozzle a little ahead; the razor's edge must be on the strand.
            // The strand may be gone after any wait (shaved): held by its life, never by pointer.
            const std::weak_ptr<const void> alive = next->GetNode().LifeToken();
            co_await hand.StrokeIE(FurToolPlayer::MiddleOf(next->GetNode()), workingEnd, tool->m_Particle, stage == 1 ? 0.2f : 0.15f,
                                   0.008f,
                                   [&] {
                                       return alive.expired() || next->GetNode().IsDestroyPending() ||
                                              (stage == 1 && next->m_added.Value());
                                   },
                                   done);
        }
        hand.Up();
        co_await scheduler.Wait(0.3f);
    }
    co_await scheduler.WaitUntil([&] { return *done; });
}
} // namespace atelier
