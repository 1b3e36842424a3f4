#include "game/play/shave/ShaveAutoplay.hpp"

#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/fur/FurReach.hpp"
#include "game/play/shave/IShaveView.hpp"
#include "game/play/shave/PlayProcessState_Shave.hpp"
#include "game/play/shave/ShaveFacade.hpp"
#include "game/play/shave/ShaveFurCollider.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/settings/PlayProcessState_ShaveSettings.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace atelier {
namespace {
// Where a world point is under the finger: touches count y from the bottom of the screen.
Vec2 ToScreen(const Camera& camera, const Vec3& world) {
    const Vec3 p = camera.WorldToScreenPoint(world, ScreenLayout::ReferenceSize());
    return {p.x, ScreenLayout::ReferenceSize().y - p.y};
}

// The world point in front of the camera at this depth with the given x and y on the view plane
// through `world` (what the finger must point at so the held tool stands over `world`).
Vec3 AtDepthOver(const Camera& camera, const Vec3& world, float depth) {
    const Node& node = camera.GetNode();
    const Vec3 eye = node.Position(), forward = node.Forward();
    const Vec3 toWorld = world - eye;
    const float d = glm::dot(toWorld, forward);
    // Keep the point's offset across the view; slide it along the view to the depth.
    return eye + forward * depth + (toWorld - forward * d);
}

// The grab point of a tool: the middle of its collider.
Vec3 GripOf(const IShaveView& tool) {
    if (const auto* box = tool.m_All->GetComponent<BoxCollider>()) return tool.m_All->TransformPoint(box->Center());
    return tool.m_All->Position();
}

std::vector<ShaveFurCollider*> Strands(ShaveFacade& facade) {
    std::vector<ShaveFurCollider*> out;
    if (Node* fur = facade.Fur()) fur->GetComponentsInChildren(out, false);
    std::erase_if(out, [](ShaveFurCollider* s) { return s->GetNode().IsDestroyPending() || s->GetNode().Parent()->IsDestroyPending(); });
    return out;
}

// The strand to go for next: the nearest to the finger on screen among those still wanted.
ShaveFurCollider* Nearest(const std::vector<ShaveFurCollider*>& strands, const Camera& camera, Vec2 from, bool foamed) {
    ShaveFurCollider* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (ShaveFurCollider* s : strands) {
        if (s->m_added.Value() != foamed) continue;
        const float d = glm::distance(ToScreen(camera, s->GetNode().Position()), from);
        if (d < bestD) {
            bestD = d;
            best = s;
        }
    }
    return best;
}

Vec3 StrandMiddle(const ShaveFurCollider& s) {
    const Node& n = s.GetNode();
    if (const auto* box = n.GetComponent<BoxCollider>()) return n.TransformPoint(box->Center());
    return n.Position();
}
} // namespace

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

    Vec2 finger(0);
    // Drags the finger to `to` at a hand's pace.
    auto dragTo = [&](Vec2 to) -> Sequence {
        while (glm::distance(finger, to) > 1.0f) {
            const float step = FingerSpeed / 60.0f;
            const Vec2 d = to - finger;
            finger = glm::length(d) <= step ? to : finger + glm::normalize(d) * step;
            input.FingerMove(Finger, finger);
            co_await scheduler.NextFrame();
        }
    };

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
        finger = ToScreen(camera, GripOf(*tool));
        input.FingerDown(Finger, finger);
        co_await scheduler.NextFrame();
        // The can goes for hair without foam; the razor for any hair left (its mist foams it).
        int guard = 0;
        while (!*done && guard++ < 2000) {
            if (stage == 1 && facade.ShaveView() && facade.ShaveView()->m_Root->ActiveSelf()) break;
            const std::vector<ShaveFurCollider*> strands = Strands(facade);
            ShaveFurCollider* next = Nearest(strands, camera, finger, stage == 2);
            if (!next && stage == 2) next = Nearest(strands, camera, finger, false);
            if (!next) {
                co_await scheduler.NextFrame();
                continue;
            }
            // Foam flies from the nozzle a little ahead; the razor's edge must be on the strand.
            const Vec3 strand = StrandMiddle(*next);
            // The strand may be gone after any wait (shaved): held by its life, never by pointer.
            const std::weak_ptr<const void> alive = next->GetNode().LifeToken();
            Vec3 target = strand - Vec3(workingEnd.x, workingEnd.y, 0);
            // The held tool tips as the finger leaves the screen's centre, so its spray or edge
            // meets the skin a little off where it aims: look, and correct as a hand would.
            for (int look = 0; look < 3 && !*done; ++look) {
                {
                    // Held as deep as the patch under the finger lies: aim with that depth.
                    const Vec2 over = ToScreen(camera, target);
                    const float here = FurReach::ToolDepth(settings.CameraDistance, PlayProcessState_Shave::NearestStrandGap, furEye, camera,
                                                           facade.Fur(), &over);
                    co_await dragTo(ToScreen(camera, AtDepthOver(camera, target, here)));
                }
                co_await scheduler.Wait(stage == 1 ? 0.2f : 0.15f);
                if (alive.expired() || next->GetNode().IsDestroyPending() || (stage == 1 && next->m_added.Value())) break;
                const Node& end = *tool->m_Particle;
                const Vec3 axis = end.Forward();
                const Vec3 onAxis = end.Position() + axis * glm::dot(strand - end.Position(), axis);
                const Vec3 miss = strand - onAxis;
                if (glm::length(miss) < 0.008f) break;
                target += miss;
            }
        }
        input.FingerUp(Finger, finger);
        co_await scheduler.Wait(0.3f);
    }
    co_await scheduler.WaitUntil([&] { return *done; });
}
} // namespace atelier
