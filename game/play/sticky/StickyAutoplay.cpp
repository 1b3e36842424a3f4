#include "game/play/sticky/StickyAutoplay.hpp"

#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/fur/FurReach.hpp"
#include "game/play/sticky/PlayProcessState_Sticky.hpp"
#include "game/play/sticky/StickyFacade.hpp"
#include "game/play/sticky/StickyFurCollider.hpp"
#include "game/play/sticky/StickyView.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/settings/PlayProcessState_StickySettings.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace atelier {
namespace {
Vec2 ToScreen(const Camera& camera, const Vec3& world) {
    const Vec3 p = camera.WorldToScreenPoint(world, ScreenLayout::ReferenceSize());
    return {p.x, ScreenLayout::ReferenceSize().y - p.y};
}

Vec3 AtDepthOver(const Camera& camera, const Vec3& world, float depth) {
    const Node& node = camera.GetNode();
    const Vec3 eye = node.Position(), forward = node.Forward();
    const Vec3 toWorld = world - eye;
    const float d = glm::dot(toWorld, forward);
    return eye + forward * depth + (toWorld - forward * d);
}

Vec3 GripOf(const StickyView& gun) {
    if (const auto* box = gun.mAll->GetComponent<BoxCollider>()) return gun.mAll->TransformPoint(box->Center());
    return gun.mAll->Position();
}

std::vector<StickyFurCollider*> Strands(StickyFacade& facade) {
    std::vector<StickyFurCollider*> out;
    if (Node* fur = facade.Fur()) fur->GetComponentsInChildren(out, false);
    std::erase_if(out, [](StickyFurCollider* s) { return s->GetNode().IsDestroyPending() || s->GetNode().Parent()->IsDestroyPending(); });
    return out;
}

Vec3 StrandMiddle(const StickyFurCollider& s) {
    const Node& n = s.GetNode();
    if (const auto* box = n.GetComponent<BoxCollider>()) return n.TransformPoint(box->Center());
    return n.Position();
}

// The gun is back in its place and a fresh strip lies on her skin: nothing glued is left on it.
bool GunReady(StickyFacade& facade) {
    StickyView* gun = facade.View();
    Node* glue = facade.Glue();
    if (!gun || !gun->mRoot->ActiveInHierarchy() || std::abs(gun->mRoot->LocalPosition().y) > 1e-3f) return false;
    if (!glue || glm::length(glue->LocalPosition()) > 1e-4f) return false;
    for (StickyFurCollider* s : Strands(facade))
        if (s->m_added.Value()) return false;
    return true;
}

// The gun has flown off: the strip is to be peeled.
bool PeelStage(StickyFacade& facade) {
    StickyView* gun = facade.View();
    return gun && gun->mRoot->LocalPosition().y > 1.9f;
}
} // namespace

Sequence StickyAutoplay::PlayIE(SequenceScheduler& scheduler, Input& input, EventBus& bus, StickyFacade& facade,
                                Camera& camera, const Node& furEye, const PlayProcessState_StickySettings& settings) {
    auto done = std::make_shared<bool>(false);
    DisposableBag watch;
    watch += bus.Subscribe<Event_GameProcessNext>([done](const Event_GameProcessNext&) { *done = true; });

    co_await scheduler.WaitUntil([&] { return *done || (facade.View() && facade.Fur() && GunReady(facade)); });
    co_await scheduler.Wait(0.6f);

    Vec2 finger(0);
    auto dragTo = [&](Vec2 to) -> Sequence {
        while (glm::distance(finger, to) > 1.0f) {
            const float step = FingerSpeed / 60.0f;
            const Vec2 d = to - finger;
            finger = glm::length(d) <= step ? to : finger + glm::normalize(d) * step;
            input.FingerMove(Finger, finger);
            co_await scheduler.NextFrame();
        }
    };

    for (int round = 0; round < 40 && !*done; ++round) {
        // Stage 1: glue a share of what is left.
        co_await scheduler.WaitUntil([&] { return *done || GunReady(facade) || PeelStage(facade); });
        if (*done) break;
        if (!PeelStage(facade)) {
            StickyView* gun = facade.View();
            if (!gun) break;
            const Vec3 rest = gun->mAll->Position();
            const Vec3 nozzle = gun->mParticle->Position() - rest;
            const std::size_t total = Strands(facade).size();
            const int want = std::max(1, static_cast<int>(static_cast<float>(total) * RoundShare));
            int glued = 0;
            std::set<const void*> missed;
            finger = ToScreen(camera, GripOf(*gun));
            input.FingerDown(Finger, finger);
            co_await scheduler.NextFrame();
            for (int guard = 0; guard < 400 && !*done && glued < want; ++guard) {
                StickyFurCollider* next = nullptr;
                float best = std::numeric_limits<float>::max();
                for (StickyFurCollider* s : Strands(facade)) {
                    if (s->m_added.Value() || missed.count(s)) continue;
                    const float d = glm::distance(ToScreen(camera, s->GetNode().Position()), finger);
                    if (d < best) {
                        best = d;
                        next = s;
                    }
                }
                if (!next) break;
                const Vec3 strand = StrandMiddle(*next);
                const std::weak_ptr<const void> alive = next->GetNode().LifeToken();
                Vec3 target = strand - Vec3(nozzle.x, nozzle.y, 0);
                bool hit = false;
                for (int look = 0; look < 3 && !*done; ++look) {
                    {
                    // Held as deep as the patch under the finger lies: aim with that depth.
                    const Vec2 over = ToScreen(camera, target);
                    const float here = FurReach::ToolDepth(settings.CameraDistance, PlayProcessState_Sticky::NearestStrandGap, furEye, camera,
                                                           facade.Fur(), &over);
                    co_await dragTo(ToScreen(camera, AtDepthOver(camera, target, here)));
                }
                    co_await scheduler.Wait(0.2f);
                    if (alive.expired()) break;
                    if (next->m_added.Value()) {
                        hit = true;
                        break;
                    }
                    const Node& end = *gun->mParticle;
                    const Vec3 axis = end.Forward();
                    const Vec3 onAxis = end.Position() + axis * glm::dot(strand - end.Position(), axis);
                    target += strand - onAxis;
                }
                if (!hit && !alive.expired()) missed.insert(next);
                glued = 0;
                for (StickyFurCollider* s : Strands(facade)) glued += s->m_added.Value() ? 1 : 0;
            }
            input.FingerUp(Finger, finger);
            co_await scheduler.Wait(0.3f);
        }
        // Stage 2: press on the strip and pull down past its mark.
        co_await scheduler.WaitUntil([&] { return *done || PeelStage(facade) || GunReady(facade); });
        if (*done || !PeelStage(facade)) continue;
        co_await scheduler.Wait(0.3f);
        Vec3 centre(0);
        const std::vector<Node*> anchors = facade.Glues();
        for (Node* a : anchors) centre += a->Position();
        if (!anchors.empty()) centre /= static_cast<float>(anchors.size());
        finger = ToScreen(camera, centre);
        input.FingerDown(Finger, finger);
        co_await scheduler.NextFrame();
        co_await dragTo(finger - Vec2(0, PeelDrag));
        co_await scheduler.Wait(0.1f);
        input.FingerUp(Finger, finger);
        co_await scheduler.Wait(0.3f);
    }
    co_await scheduler.WaitUntil([&] { return *done; });
}
} // namespace atelier
