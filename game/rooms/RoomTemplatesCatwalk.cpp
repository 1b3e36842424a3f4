// The runway at the catwalk height: a long white runway with bulbs along its edges, a T-shaped end
// stage with the three podiums, rows of seats either side, a curtained back wall with a lit arch
// where the models come out, and the runway camera with its "Idle" and "Play" moves.
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/rooms/CatwalkCameraAnimator.hpp"
#include "game/rooms/CatwalkView.hpp"
#include "game/rooms/RoomDecor.hpp"
#include "game/presentation/RoomKit.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"
#include "game/rooms/RoomSurface.hpp"
#include "game/rooms/RoomTemplates.hpp"

#include <cmath>
#include <memory>
#include <string>

namespace atelier {
namespace {
using P = RoomKit::Palette;
constexpr float kAudience = -0.35f; // the floor around the runway
constexpr float kStartZ = 3.6f, kEndZ = -1.0f;
constexpr float kRunwayHalf = 0.95f;

struct CameraPose {
    Vec3 position;
    Vec3 lookAt;
    Quat Rotation() const { return glm::quatLookAtLH(glm::normalize(lookAt - position), Vec3(0, 1, 0)); }
};
// The opening view is the stage's runway set-up; "Play" eases in over the models' 5-second walk.
constexpr CameraPose kIdlePose{{0, 1.6f, -5.5f}, {0, 1.0f, 0}};
// At the end of the walk all three models stand on their podiums in view, heads to feet, with room
// below them for the pose cards.
constexpr CameraPose kPlayEnd{{0, 1.45f, -6.1f}, {0, 0.95f, -1.0f}};
constexpr float kWalkSeconds = 5.0f;

std::shared_ptr<const AnimatorController> CameraController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("CatwalkCamera_Idle");
        idle->AddPositionKey("", 0, kIdlePose.position).AddRotationKey("", 0, kIdlePose.Rotation());
        idle->AddPositionKey("", 1, kIdlePose.position).AddRotationKey("", 1, kIdlePose.Rotation());
        idle->SetLoop(true);
        auto play = std::make_shared<AnimationClip>("CatwalkCamera_Play");
        for (int k = 0; k <= 10; ++k) {
            const float t = static_cast<float>(k) / 10;
            const float e = t * t * (3 - 2 * t); // ease in and out
            const CameraPose pose{glm::mix(kIdlePose.position, kPlayEnd.position, e), glm::mix(kIdlePose.lookAt, kPlayEnd.lookAt, e)};
            play->AddPositionKey("", t * kWalkSeconds, pose.position).AddRotationKey("", t * kWalkSeconds, pose.Rotation());
        }
        play->SetLoop(false);
        auto c = std::make_shared<AnimatorController>("Controller_CatwalkCamera");
        c->AddParameter(std::string(CatwalkCameraAnimator::IdleTrigger), AnimatorParameterType::Trigger);
        c->AddParameter(std::string(CatwalkCameraAnimator::PlayTrigger), AnimatorParameterType::Trigger);
        c->AddState("Idle", idle).AddState("Play", play);
        TransitionSpec toPlay;
        toPlay.conditions = {{std::string(CatwalkCameraAnimator::PlayTrigger)}};
        toPlay.duration = 0.2f;
        TransitionSpec toIdle;
        toIdle.conditions = {{std::string(CatwalkCameraAnimator::IdleTrigger)}};
        toIdle.duration = 0.2f;
        c->AddTransition(AnimatorController::AnyStateName, "Play", toPlay);
        c->AddTransition(AnimatorController::AnyStateName, "Idle", toIdle);
        c->SetDefaultState("Idle");
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

void Runway(RoomMeshBuilder& b, RoomMeshBuilder& glow) {
    const float z0 = -0.6f, z1 = 4.6f;
    const float zc = (z0 + z1) * 0.5f, len = z1 - z0;
    // The body, its top in three strips (cream edges, a blush centre), and a gold lip below.
    b.Box({0, (kAudience - 0.01f) * 0.5f, zc}, {kRunwayHalf * 2, -kAudience - 0.01f, len}, P::White, false);
    b.Box({-0.62f, -0.005f, zc}, {0.66f, 0.01f, len}, P::Cream);
    b.Box({0.62f, -0.005f, zc}, {0.66f, 0.01f, len}, P::Cream);
    b.Box({0, -0.005f, zc}, {0.58f, 0.01f, len}, MixOpaque(P::Blush, P::White, 0.35f));
    b.Box({0, kAudience + 0.04f, zc}, {kRunwayHalf * 2 + 0.04f, 0.08f, len + 0.02f}, P::Gold, false);
    // The end stage the podiums stand in, a little lower than the runway top.
    b.Box({0, (kAudience - 0.02f) * 0.5f, -0.98f}, {2.7f, -kAudience - 0.02f, 0.76f}, P::White, false);
    b.Box({0, kAudience + 0.04f, -0.98f}, {2.74f, 0.08f, 0.78f}, P::Gold, false);
    for (float s : {-1.0f, 1.0f})
        for (float z = z0 + 0.2f; z < z1; z += 0.45f) glow.Sphere({s * (kRunwayHalf - 0.04f), -0.005f, z}, Vec3(0.028f), {1.0f, 0.93f, 0.75f, 1}, 5, 10);
    for (float x = -1.25f; x <= 1.26f; x += 0.25f) glow.Sphere({x, -0.025f, -1.33f}, Vec3(0.026f), {1.0f, 0.93f, 0.75f, 1}, 5, 10);
}

void Podium(RoomMeshBuilder& b) {
    b.Lathe(Vec3(0), {{0.27f, -0.6f}, {0.27f, -0.03f}}, P::Cream, 36);
    b.Lathe(Vec3(0), {{0.27f, -0.03f}, {0.27f, -0.01f}, {0.255f, 0}}, P::Gold, 36);
    b.Lathe(Vec3(0), {{0.255f, 0}, {0.2f, 0}}, P::Rose, 36);
    b.Lathe(Vec3(0), {{0.2f, 0}, {0, 0}}, P::White, 36);
}

void Hall(RoomMeshBuilder& b, RoomMeshBuilder& glow) {
    b.Box({0, kAudience - 0.05f, 1.5f}, {10, 0.1f, 14}, MixOpaque(P::Lilac, P::Plum, 0.45f), false);
    RoomDecor::Wall(b, {-5, kAudience, 5.0f}, {5, kAudience, 5.0f}, 5.5f, {0, 0, -1}, MixOpaque(P::Plum, P::Lilac, 0.4f),
                    MixOpaque(P::Lilac, P::Plum, 0.25f), P::Gold);
    RoomDecor::Curtain(b, -4.2f, -1.1f, kAudience + 0.02f, 4.6f, 4.75f, 6, 0.08f, P::Rose);
    RoomDecor::Curtain(b, 1.1f, 4.2f, kAudience + 0.02f, 4.6f, 4.75f, 6, 0.08f, P::Rose);
    // The lit arch the models step out of: bulbs around a soft glowing opening.
    b.Box({0, 1.6f, 4.85f}, {2.2f, 4.0f, 0.1f}, MixOpaque(P::Plum, P::Rose, 0.3f));
    glow.Sphere({0, 1.4f, 4.78f}, {0.85f, 1.8f, 0.01f}, MixOpaque(P::Blush, P::White, 0.55f), 8, 28);
    for (int i = 0; i <= 20; ++i) {
        const float a = kPi * i / 20;
        glow.Sphere({std::cos(a) * 1.0f, 2.4f + std::sin(a) * 1.0f, 4.74f}, Vec3(0.05f), {1.0f, 0.9f, 0.7f, 1}, 5, 10);
    }
    for (float y = kAudience + 0.2f; y < 2.4f; y += 0.3f)
        for (float s : {-1.0f, 1.0f}) glow.Sphere({s * 1.0f, y, 4.74f}, Vec3(0.05f), {1.0f, 0.9f, 0.7f, 1}, 5, 10);
    // Seats either side, three rows facing the runway.
    for (float s : {-1.0f, 1.0f})
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 9; ++k) {
                const float x = s * (1.45f + row * 0.55f), z = -0.4f + k * 0.5f, y = kAudience + row * 0.15f;
                const Color seat = (k + row) % 2 ? P::Rose : P::Blush;
                if (row > 0) b.Box({x, (kAudience + y) * 0.5f, z}, {0.55f, y - kAudience, 0.5f}, MixOpaque(P::Plum, P::Lilac, 0.3f), false);
                b.Box({x, y + 0.1f, z}, {0.3f, 0.2f, 0.3f}, P::Gold, false);
                b.RoundedBox({x, y + 0.25f, z}, {0.36f, 0.1f, 0.36f}, 0.04f, seat);
                b.RoundedBox({x + s * 0.16f, y + 0.45f, z}, {0.07f, 0.42f, 0.36f}, 0.03f, seat);
            }
}
} // namespace

Node& RoomTemplates::Catwalk(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, std::string(CatwalkName));

    RoomMeshBuilder hall, hallGlow;
    Hall(hall, hallGlow);
    RoomKit::AddMesh(scene, root, "Hall", hall);
    RoomKit::AddMesh(scene, root, "HallLights", hallGlow, Vec3(0), true);

    RoomMeshBuilder runway, runwayGlow;
    Runway(runway, runwayGlow);
    Node& runwayNode = RoomKit::AddMesh(scene, root, "Runway", runway);
    runwayNode.AddComponent<RoomSurface>(Vec3(0, (kAudience - 0.01f) * 0.5f, 2.0f), Vec3(kRunwayHalf * 2, -kAudience, 5.2f));
    RoomKit::AddMesh(scene, root, "RunwayLights", runwayGlow, Vec3(0), true);

    Node& start = RoomKit::AddPoint(scene, root, "StartPoint", {0, 0, kStartZ});
    Node& end = RoomKit::AddPoint(scene, root, "EndPoint", {0, 0, kEndZ});

    // Podiums in model order: the customer in the middle, rival 1 on her left (-x), rival 2 on
    // her right, at the rivals' side distance.
    std::vector<Node*> podiums;
    const float xs[] = {0, -CatwalkView::DefaultModelSpacing, CatwalkView::DefaultModelSpacing};
    Node& podiumGroup = RoomKit::AddPoint(scene, root, "Podiums", Vec3(0));
    for (int i = 0; i < 3; ++i) {
        RoomMeshBuilder b;
        Podium(b);
        podiums.push_back(&RoomKit::AddMesh(scene, podiumGroup, "Podium_" + std::to_string(i), b, {xs[i], 0, kEndZ}));
    }

    // The runway camera: a virtual camera that stays off until the show begins (switching it on
    // makes it the live view), moved by its animator on the lens below.
    Node& camera = RoomKit::AddPoint(scene, root, "CatwalkCamera", Vec3(0));
    Node& lens = RoomKit::AddPoint(scene, camera, "Lens", kIdlePose.position);
    lens.SetLocalRotation(kIdlePose.Rotation());
    lens.AddComponent<VirtualCamera>().SetFieldOfView(45.0f);
    lens.AddComponent<Animator>().SetController(CameraController());
    camera.SetActive(false);

    root.AddComponent<CatwalkView>(CatwalkView::Points{podiums, &camera, &start, &end, CatwalkView::DefaultModelSpacing});
    return root;
}
} // namespace atelier
