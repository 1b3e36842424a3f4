/*
 * Moves a held fur tool with the finger and handles what surrounds that: the touch ray, the flight
 * home, vibration, delayed clean-up and the progress count. A touch is flipped into ray
 * coordinates, cast through the camera and cut at a given depth, and the tool eases towards that
 * point. The functions keep no state of their own, so timers live in the scheduler or the caller's
 * holder, and delayed work checks a life token before it touches a node.
 */
#include "game/play/fur/FurToolHand.hpp"

#include "engine/flow/EventBus.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/settings/ControlObjSettings.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/types/CameraType.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

#include <cmath>
#include <memory>

namespace atelier {
// Touches count y from the bottom and camera rays from the top, so y = 0 becomes the full
// reference height.
Vec2 FurToolHand::RayPoint(const Vec3& touch) { return {touch.x, ScreenLayout::ReferenceSize().y - touch.y}; }

Vec3 FurToolHand::WorldAtDepth(const Camera& camera, const Vec3& touch, float depth) {
    const ScreenRay ray = camera.ScreenPointToRay(RayPoint(touch), ScreenLayout::ReferenceSize());
    const Node& node = camera.GetNode();
    const Vec3 forward = node.Forward();
    const float along = glm::dot(ray.direction, forward);
    // A ray almost parallel to the depth plane would divide by nearly zero, so its origin is
    // returned instead.
    if (std::abs(along) < 1e-6f) return ray.origin;
    // Slanted rays must run further to reach the same depth: starting at the camera with along =
    // 0.8, a depth of 0.4 gives s = 0.5.
    const float s = (depth - glm::dot(ray.origin - node.Position(), forward)) / along;
    return ray.origin + ray.direction * s;
}

std::optional<RaycastHit> FurToolHand::Touched(const Camera& camera, PhysicsWorld& physics, const Module_LayerIndex& layers,
                                               const Vec3& touch) {
    const ScreenRay sr = camera.ScreenPointToRay(RayPoint(touch), ScreenLayout::ReferenceSize());
    const std::uint32_t mask = LayerBit(layers.Model) | LayerBit(layers.HandleObj);
    return physics.Raycast(Ray{sr.origin, sr.direction}, RayLength, mask, QueryTriggers::Ignore);
}

const Node& FurToolHand::FurEye(const StageRigObjects& stage) {
    // The camera type is used as a child index, so the rig's children must stay in the order of
    // the enum.
    const Node* eye = stage.rig.Child(static_cast<std::size_t>(CameraType::Game_FurDefault));
    return eye ? *eye : stage.mainCamera.GetNode();
}

void FurToolHand::Follow(Node& all, const ControlObjSettings& settings, const Camera& camera, const Vec3& touch,
                         const Vec2& screenCenter, float depth) {
    // The share of the remaining way covered per call: at 0.25 a distance of 1 shrinks to 0.75,
    // then to 0.5625.
    const float k = settings.ControlObjFollowLerp;
    all.SetPosition(glm::mix(all.Position(), WorldAtDepth(camera, touch, depth), k));
    const Vec2 d(touch.x - screenCenter.x, touch.y - screenCenter.y);
    // Vertical finger offset tilts about X and horizontal offset turns about Y; a touch at the
    // centre aims for no rotation.
    const Quat target = EulerDegrees(d.y * settings.RotateParam_ControlObj_X, d.x * settings.RotateParam_ControlObj_Y, 0);
    all.SetLocalRotation(glm::slerp(all.LocalRotation(), target, k));
}

void FurToolHand::SendHome(TweenManager& tweens, Node& all, Node& model, const ControlObjSettings& settings) {
    // Running tweens are killed first so that they do not pull against the way home.
    tweens.Kill(&all);
    tweens.Kill(&model);
    // Home in the tools' space: the same spot as long as the tool's root stands at the parent's
    // origin, and still right while the root flies off.
    tweens.LocalMove(all, settings.All_StartPos, settings.ResetTime);
    tweens.LocalRotate(all, settings.All_StartRot, settings.ResetTime);
    tweens.LocalRotate(model, settings.Model_StartRot, settings.ResetTime);
}

void FurToolHand::Buzz(EventBus& bus, SequenceScheduler& scheduler, DisposableBag& holder, bool on, float interval) {
    // Clearing first stops the earlier timer, so switching on twice never doubles the pulses. The
    // timer holds the bus by reference, so the bus must outlive it.
    holder.Clear();
    if (!on) return;
    bus.Publish(Event_PlayVibration{HapticTypes::LightImpact});
    holder += scheduler.Every(interval, [&bus] { bus.Publish(Event_PlayVibration{HapticTypes::LightImpact}); });
}

void FurToolHand::ResetLocal(Node& node) {
    node.SetLocalPosition(Vec3(0));
    node.SetLocalRotation(Quat(1, 0, 0, 0));
    node.SetLocalScale(Vec3(1));
}

Disposable FurToolHand::ResetPosePointsLater(SequenceScheduler& scheduler, ModelView* view) {
    if (!view) return {};
    const std::weak_ptr<const void> life = view->GetNode().LifeToken();
    return scheduler.After(0.5f, [view, life] {
        // The view may be gone after the half second, so the token is tested before the raw
        // pointer is used.
        if (life.expired()) return;
        for (Node* point : {view->m_NudePoint, view->m_ClothPoint})
            if (point && point->ChildCount() > 0) ResetLocal(*point->Child(0));
    });
}

void FurToolHand::DestroyLater(SequenceScheduler& scheduler, Node* node) {
    if (!node) return;
    const std::weak_ptr<const void> life = node->LifeToken();
    // The lambda captures nothing: its parameters are copied into the coroutine's frame and
    // survive the wait, whereas captures would vanish with the temporary lambda.
    scheduler.Start(
        [](SequenceScheduler& s, Node* n, std::weak_ptr<const void> alive) -> Sequence {
            co_await s.Wait(2.0f);
            if (!alive.expired() && !n->IsDestroyPending()) n->GetScene().Destroy(*n);
        }(scheduler, node, life),
        life);
}

int FurToolHand::NextProcess(int process, double percent, int fullFrom) {
    // Progress never falls, and a NaN percent also keeps the old value because the comparison is
    // negated.
    if (!(percent > process)) return process;
    const int next = static_cast<int>(std::floor(percent));
    // With fullFrom 95, 57.9 gives 57 and 95.2 jumps to 100.
    return next >= fullFrom ? 100 : next;
}
} // namespace atelier
