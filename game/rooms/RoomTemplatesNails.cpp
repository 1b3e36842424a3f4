// The nail close-up: a manicure table beside her spot (at x = -1.21, where the nail camera looks),
// her hand resting palm down on a cushion with the fingers towards the camera. The middle finger is
// the one being done: its nail anchor takes the step's nail, the other nails share one renderer.
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/rooms/DyeNailsRoom.hpp"
#include "game/rooms/RoomDecor.hpp"
#include "game/rooms/RoomKit.hpp"
#include "game/rooms/RoomMeshBuilder.hpp"
#include "game/rooms/RoomSurface.hpp"
#include "game/rooms/RoomTemplates.hpp"

#include <string>

namespace atelier {
namespace {
using P = RoomKit::Palette;
constexpr float kTableX = -1.21f;
constexpr float kTop = 0.9f;

Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1}; }

struct FingerShape {
    float x;      // across the hand
    float length; // knuckle to tip
    float radius;
    float yaw;    // spread, degrees
};
// Index, middle, ring, little (the thumb is built on its own). Middle is the worked finger.
constexpr FingerShape kFingers[] = {
    {0.0185f, 0.077f, 0.0084f, -3}, {0.0f, 0.083f, 0.0088f, 0}, {-0.0182f, 0.079f, 0.0083f, 2}, {-0.0345f, 0.063f, 0.0072f, 5}};
constexpr int kWorkedFinger = 1;

// A finger along local +z from its knuckle: three phalanges bending down to the cushion.
void Finger(RoomMeshBuilder& b, float length, float r, Vec3& tipOut) {
    const Vec3 joints[4] = {{0, 0, 0}, {0, 0.001f, length * 0.45f}, {0, -0.003f, length * 0.75f}, {0, -0.008f, length - r}};
    for (int i = 0; i < 3; ++i) {
        const float ra = r * (1.0f - 0.06f * i), rb = r * (1.0f - 0.06f * (i + 1));
        b.Rod(joints[i], joints[i + 1], (ra + rb) * 0.5f, {1, 1, 1, 1}, 12);
        b.Sphere(joints[i + 1], Vec3(rb), {1, 1, 1, 1}, 6, 12);
    }
    b.Sphere(joints[0], Vec3(r * 1.05f), {1, 1, 1, 1}, 6, 12);
    tipOut = joints[3];
}

// A nail shell on top of a fingertip (tip = the last joint of Finger).
void Nail(RoomMeshBuilder& b, const Vec3& tip, float r) {
    b.Sphere(tip + Vec3(0, r * 0.72f, -0.004f), {r * 0.78f, r * 0.32f, 0.0105f}, {1, 1, 1, 1}, 6, 12);
}

std::shared_ptr<Material> NailPolish() {
    auto m = std::make_shared<Material>("Mat_HandNails");
    CharacterMaterials::ApplyToonLook(*m, {0.96f, 0.62f, 0.70f, 1}, {0.80f, 0.52f, 0.62f, 1});
    m->SetColor("_SpecColor", {1, 1, 1, 0.6f});
    m->SetFloat("_Glossiness", 0.7f);
    return m;
}

Node& MeshWith(Scene& scene, Node& parent, std::string name, RoomMeshBuilder& b, std::shared_ptr<Material> material,
               const Vec3& position = Vec3(0)) {
    Node& node = RoomKit::AddMesh(scene, parent, std::move(name), b, position);
    node.GetComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return node;
}
} // namespace

Node& RoomTemplates::NailCloseUp(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, std::string(NailCloseUpName));

    RoomMeshBuilder room;
    RoomDecor::PlankFloor(room, -2.6f, 0.6f, -1.0f, 1.1f, 0, P::Honey, Mix(P::Honey, P::Walnut, 0.35f));
    RoomDecor::Wall(room, {-2.6f, 0, 1.0f}, {0.6f, 0, 1.0f}, 3.0f, {0, 0, -1}, Mix(P::Blush, P::Cream, 0.35f),
                    Mix(P::Blush, P::White, 0.7f), P::White);
    RoomDecor::Table(room, {kTableX, 0, 0.25f}, {0.8f, 0.6f}, kTop, P::White, P::Gold);
    RoomKit::AddMesh(scene, root, "Room", room);

    RoomMeshBuilder table;
    // A folded towel under the cushion, the cushion, and the polish bottles around the hand.
    table.RoundedBox({kTableX, kTop + 0.006f, 0.18f}, {0.36f, 0.012f, 0.32f}, 0.03f, P::Mint);
    table.Sphere({kTableX, kTop + 0.03f, 0.17f}, {0.15f, 0.035f, 0.14f}, P::Blush, 10, 24);
    const Color polish[] = {P::Rose, P::Lilac, P::Sky, P::Gold, P::Mint};
    const Vec3 bottles[] = {{-0.12f, 0, 0.36f}, {-0.16f, 0, 0.3f}, {0.12f, 0, 0.37f}, {0.17f, 0, 0.3f}, {0.155f, 0, 0.42f}};
    for (int i = 0; i < 5; ++i) {
        const Vec3 base = Vec3(kTableX, kTop, 0) + bottles[i];
        table.Lathe(base, {{0, 0}, {0.018f, 0}, {0.02f, 0.004f}, {0.02f, 0.03f}, {0.012f, 0.038f}, {0.006f, 0.04f}, {0, 0.04f}},
                    polish[i], 16);
        table.Lathe(base + Vec3(0, 0.04f, 0), {{0.0065f, 0}, {0.0065f, 0.032f}, {0.005f, 0.036f}, {0, 0.036f}}, P::White, 12);
    }
    Node& tableNode = RoomKit::AddMesh(scene, root, "Cushion", table);
    tableNode.AddComponent<RoomSurface>(Vec3(kTableX, kTop - 0.025f, 0.25f), Vec3(0.8f, 0.05f, 0.6f));

    // The hand: palm down, wrist towards the wall, fingers towards the camera.
    auto skin = CharacterMaterials::BodySkin(1);
    Node& hand = RoomKit::AddPoint(scene, root, "Hand", {kTableX, kTop + 0.078f, 0.2f});
    RoomMeshBuilder palm;
    palm.Sphere({-0.008f, 0, 0.035f}, {0.047f, 0.014f, 0.058f}, {1, 1, 1, 1}, 10, 20);
    // The wrist and forearm run out of the picture towards the wall.
    palm.Sphere({-0.006f, -0.002f, 0.09f}, {0.033f, 0.017f, 0.03f}, {1, 1, 1, 1}, 8, 16);
    palm.Rod({-0.006f, -0.002f, 0.09f}, {-0.01f, -0.032f, 0.4f}, 0.031f, {1, 1, 1, 1}, 16);
    // The thumb, lying along the side of the hand.
    palm.Rod({0.04f, -0.004f, 0.045f}, {0.058f, -0.006f, 0.005f}, 0.0105f, {1, 1, 1, 1}, 12);
    palm.Sphere({0.058f, -0.006f, 0.005f}, Vec3(0.01f), {1, 1, 1, 1}, 6, 12);
    palm.Rod({0.058f, -0.006f, 0.005f}, {0.064f, -0.009f, -0.025f}, 0.0095f, {1, 1, 1, 1}, 12);
    palm.Sphere({0.064f, -0.009f, -0.025f}, Vec3(0.0095f), {1, 1, 1, 1}, 6, 12);
    RoomMeshBuilder nails;
    Nail(nails, {0.064f, -0.009f, -0.024f}, 0.0092f);
    Node* worked = nullptr;
    Vec3 workedTip(0);
    for (int i = 0; i < 4; ++i) {
        const FingerShape& f = kFingers[i];
        // Each finger's knuckle frame: turned so local +z runs from the knuckle to the tip.
        Mat4 m = glm::translate(Mat4(1), Vec3(f.x, 0.004f, -0.018f));
        m = glm::rotate(m, glm::radians(180.0f + f.yaw), Vec3(0, 1, 0));
        if (i == kWorkedFinger) {
            Node& finger = RoomKit::AddPoint(scene, hand, "Finger", Vec3(m[3]), {0, 180 + f.yaw, 0});
            RoomMeshBuilder fb;
            Finger(fb, f.length, f.radius, workedTip);
            MeshWith(scene, finger, "FingerMesh", fb, skin);
            worked = &finger;
            continue;
        }
        Vec3 tip(0);
        palm.SetTransform(m);
        Finger(palm, f.length, f.radius, tip);
        palm.ResetTransform();
        nails.SetTransform(m);
        Nail(nails, tip, f.radius);
        nails.ResetTransform();
    }
    MeshWith(scene, hand, "HandMesh", palm, skin);
    Node& nailsNode = MeshWith(scene, hand, "Nails", nails, NailPolish());

    const float r = kFingers[kWorkedFinger].radius;
    // The worked nail lies on top of the fingertip; the brush hangs from just above it, turned so
    // its local y points down (the step lowers the brush from local y -0.1 to 0).
    Node& nail = RoomKit::AddPoint(scene, *worked, "PointNail", workedTip + Vec3(0, r * 0.72f, -0.004f));
    Node& brush = RoomKit::AddPoint(scene, *worked, "PointNailBrush", workedTip + Vec3(0, r * 1.1f, -0.004f), {0, 0, 180});
    // The cleaning tool waits beside the fingertips, on the camera's right.
    Node& clean = RoomKit::AddPoint(scene, root, "PointNailClean", {kTableX + 0.075f, kTop + 0.085f, 0.1f});

    root.AddComponent<DyeNailsRoom>(DyeNailsRoom::Points{&hand, worked, &nail, &clean, &brush,
                                                         nailsNode.GetComponent<MeshRenderer>()});
    return root;
}
} // namespace atelier
