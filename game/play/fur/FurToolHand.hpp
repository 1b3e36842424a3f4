#pragma once
// What a fur-tool step (shaving, gluing) does with the tool in the player's hand: find what the
// finger came down on, hold the tool at a depth that reaches the patch, let it follow the finger
// and tilt with its distance from the screen's centre, send it home when let go, buzz while it
// works, count the strands and turn a covered share into the bar's value. Each step keeps what
// the tool does to the hair.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace atelier {
class Camera;
class EventBus;
class ModelView;
class SequenceScheduler;
class TweenManager;
struct ControlObjSettings;
struct Module_LayerIndex;
struct StageRigObjects;

struct FurToolHand {
    static constexpr float RayLength = 100.0f;

    // Touches count y from the bottom; the camera's screen points from the top.
    static Vec2 RayPoint(const Vec3& touch);
    // The point under the touch `depth` in front of the camera (along its forward).
    static Vec3 WorldAtDepth(const Camera& camera, const Vec3& touch, float depth);
    // What the finger came down on, on the customer's or the tools' layer.
    static std::optional<RaycastHit> Touched(const Camera& camera, PhysicsWorld& physics, const Module_LayerIndex& layers,
                                             const Vec3& touch);
    // Where the close-up's camera stands (not where the view is still blending from: a fur step
    // that is not the level's first comes in from another view); the main camera without a rig.
    static const Node& FurEye(const StageRigObjects& stage);

    // CameraDistance, or nearer so the held tool stays `gap` in front of the patch's nearest
    // strand (a body part that the close-up brings near, her arm, would swallow it), seen from `eye`.
    template <class Strand>
    static float NearestStrandDepth(float cameraDistance, float gap, const Node& eye, const Node* fur) {
        float depth = cameraDistance;
        if (!fur) return depth;
        for (Strand* s : StrandsOf<Strand>(fur))
            depth = std::min(depth, glm::dot(s->GetNode().Position() - eye.Position(), eye.Forward()) - gap);
        return depth;
    }
    template <class Strand> static std::vector<Strand*> StrandsOf(const Node* fur) {
        std::vector<Strand*> strands;
        if (fur) fur->GetComponentsInChildren(strands, true);
        return strands;
    }

    // One frame of the held tool: `all` eases towards the point under the finger at `depth` and
    // tilts by the finger's offset from `screenCenter`.
    static void Follow(Node& all, const ControlObjSettings& settings, const Camera& camera, const Vec3& touch,
                       const Vec2& screenCenter, float depth);
    // Let go: the tool flies back to its rest pose in the tools' space.
    static void SendHome(TweenManager& tweens, Node& all, Node& model, const ControlObjSettings& settings);

    // The buzz while the tool works: one at once, then one every `interval`; off clears it.
    static void Buzz(EventBus& bus, SequenceScheduler& scheduler, DisposableBag& holder, bool on, float interval);

    // Half a second in, her clothes' and skin's pose points are put back at their parents' origin
    // (the close-up's pose leaves them off).
    static Disposable ResetPosePointsLater(SequenceScheduler& scheduler, ModelView* view);
    static void ResetLocal(Node& node);
    // `node` goes two seconds later, unless it went already.
    static void DestroyLater(SequenceScheduler& scheduler, Node* node);

    // One check of a watch: the bar's new value from a covered share (its whole part, never
    // falling); 100 once that whole part reaches `fullFrom`.
    static int NextProcess(int process, double percent, int fullFrom);
};
} // namespace atelier
