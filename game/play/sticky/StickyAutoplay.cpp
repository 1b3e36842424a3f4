/*
 * Plays the glue-and-peel loop as a coroutine that feeds finger moves to a FurToolPlayer. Each
 * round picks its stage from the scene itself: a gun at rest over an unglued patch means glue, a
 * gun raised high means peel. Gluing strokes the nozzle from strand to strand until enough strands
 * report glue; peeling presses on the strip's middle and drags down. Event_GameProcessNext sets a
 * shared flag that the loops and conditional waits check, which ends the run.
 */
#include "game/play/sticky/StickyAutoplay.hpp"

#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/fur/FurToolPlayer.hpp"
#include "game/play/sticky/PlayProcessState_Sticky.hpp"
#include "game/play/sticky/StickyFacade.hpp"
#include "game/play/sticky/StickyFurCollider.hpp"
#include "game/play/sticky/StickyView.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/settings/PlayProcessState_StickySettings.hpp"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace atelier {
namespace {
std::vector<StickyFurCollider*> StickyLiveStrands(StickyFacade& facade) {
    return FurToolPlayer::LiveStrands<StickyFurCollider>(facade.Fur());
}

// The gun is back in its place and a fresh strip lies on her skin: nothing glued is left on it.
bool GunReady(StickyFacade& facade) {
    StickyView* gun = facade.View();
    Node* glue = facade.Glue();
    if (!gun || !gun->mRoot->ActiveInHierarchy() || std::abs(gun->mRoot->LocalPosition().y) > 1e-3f) return false;
    // StickyCreate lays the strip at its bone's origin, so a strip away from local zero has been
    // moved.
    if (!glue || glm::length(glue->LocalPosition()) > 1e-4f) return false;
    for (StickyFurCollider* s : StickyLiveStrands(facade))
        if (s->m_added.Value()) return false;
    return true;
}

// The gun has flown off: the strip is to be peeled.
bool PeelStage(StickyFacade& facade) {
    StickyView* gun = facade.View();
    // GunReady needs a height within 0.001 of zero, so the two stages can't both hold; at heights
    // between them the waits in PlayIE go on.
    return gun && gun->mRoot->LocalPosition().y > 1.9f;
}
} // namespace

Sequence StickyAutoplay::PlayIE(SequenceScheduler& scheduler, Input& input, EventBus& bus, StickyFacade& facade,
                                Camera& camera, const Node& furEye, const PlayProcessState_StickySettings& settings) {
    // Shared with the event handler, so the flag stays valid whichever of the two goes first.
    auto done = std::make_shared<bool>(false);
    DisposableBag watch;
    watch += bus.Subscribe<Event_GameProcessNext>([done](const Event_GameProcessNext&) { *done = true; });

    co_await scheduler.WaitUntil([&] { return *done || (facade.View() && facade.Fur() && GunReady(facade)); });
    co_await scheduler.Wait(0.6f);

    FurToolPlayer hand(scheduler, input, camera, furEye, [&facade] { return facade.Fur(); }, settings.CameraDistance,
                       PlayProcessState_Sticky::NearestStrandGap);

    for (int round = 0; round < 40 && !*done; ++round) {
        // Stage 1: glue a share of what is left.
        co_await scheduler.WaitUntil([&] { return *done || GunReady(facade) || PeelStage(facade); });
        if (*done) break;
        if (!PeelStage(facade)) {
            StickyView* gun = facade.View();
            if (!gun) break;
            const Vec3 rest = gun->mAll->Position();
            // Offset from the gun's node to its spray, measured before the press, so strokes can
            // aim the nozzle and not the finger.
            const Vec3 nozzle = gun->mParticle->Position() - rest;
            const std::size_t total = StickyLiveStrands(facade).size();
            // With 12 strands, 12 * 0.4 = 4.8 is cut to 4; with 2 strands 0.8 is cut to 0 and
            // raised to 1.
            const int want = std::max(1, static_cast<int>(static_cast<float>(total) * RoundShare));
            int glued = 0;
            std::set<const void*> missed;
            hand.Down(FurToolPlayer::ToScreen(camera, FurToolPlayer::MiddleOf(*gun->mAll)));
            co_await scheduler.NextFrame();
            for (int guard = 0; guard < 400 && !*done && glued < want; ++guard) {
                StickyFurCollider* next = hand.NearestToFinger(StickyLiveStrands(facade), [&](const StickyFurCollider& s) {
                    return !s.m_added.Value() && !missed.count(&s);
                });
                if (!next) break;
                // The strand may be destroyed while the stroke is awaited, so this token must be
                // checked before next is read again.
                const std::weak_ptr<const void> alive = next->GetNode().LifeToken();
                bool hit = false;
                // Every look counts (no miss is small enough to stop early): glue lands where it lands.
                co_await hand.StrokeIE(FurToolPlayer::MiddleOf(next->GetNode()), nozzle, gun->mParticle, 0.2f, 0.0f,
                                       [&] {
                                           if (alive.expired()) return true;
                                           hit = next->m_added.Value();
                                           return hit;
                                       },
                                       done);
                // A destroyed strand is left out, since a new one could get the same address and
                // be skipped.
                if (!hit && !alive.expired()) missed.insert(next);
                // Counted afresh because one stroke may glue several strands and others may be
                // gone.
                glued = 0;
                for (StickyFurCollider* s : StickyLiveStrands(facade)) glued += s->m_added.Value() ? 1 : 0;
            }
            hand.Up();
            co_await scheduler.Wait(0.3f);
        }
        // Stage 2: press on the strip and pull down past its mark.
        co_await scheduler.WaitUntil([&] { return *done || PeelStage(facade) || GunReady(facade); });
        // If the gun is ready instead, too little was glued to start the peel, and the next round
        // glues more.
        if (*done || !PeelStage(facade)) continue;
        co_await scheduler.Wait(0.3f);
        Vec3 centre(0);
        const std::vector<Node*> anchors = facade.Glues();
        for (Node* a : anchors) centre += a->Position();
        if (!anchors.empty()) centre /= static_cast<float>(anchors.size());
        hand.Down(FurToolPlayer::ToScreen(camera, centre));
        co_await scheduler.NextFrame();
        co_await hand.DragTo(hand.At() - Vec2(0, PeelDrag));
        co_await scheduler.Wait(0.1f);
        hand.Up();
        co_await scheduler.Wait(0.3f);
    }
    // Holds the coroutine open until the step moves on, also when the rounds run out first.
    co_await scheduler.WaitUntil([&] { return *done; });
}
} // namespace atelier
