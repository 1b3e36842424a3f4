// The nail close-up: a manicure table beside her spot (at x = -1.21, where the nail camera looks),
// her hand resting palm down on a cushion with the fingers towards the camera. The middle finger is
// the one being done: its nail anchor takes the step's nail, the other nails share one renderer.
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/rooms/DyeNailsRoom.hpp"
#include "game/rooms/NailMeshes.hpp"
#include "game/rooms/RoomDecor.hpp"
#include "game/presentation/RoomKit.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"
#include "game/rooms/RoomSurface.hpp"
#include "game/rooms/RoomTemplates.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace atelier {
namespace {
using P = RoomKit::Palette;
constexpr float kTableX = -1.21f;
constexpr float kNailTableTop = 0.9f;

struct FingerShape {
    float x;      // across the hand
    float length; // knuckle to tip
    float radius;
    float yaw;    // spread, degrees
};
// Index, middle, ring, little (the thumb is built on its own). Middle is the worked finger.
constexpr FingerShape kFingers[] = {
    {0.0185f, 0.077f, 0.0084f, -4}, {0.0f, 0.083f, 0.0088f, 0}, {-0.0182f, 0.079f, 0.0083f, 3}, {-0.0345f, 0.063f, 0.0072f, 7}};
constexpr int kWorkedFinger = 1;

// The joints of a finger along local +z from its knuckle: the three phalanges arch a little over
// the middle joint and bend down to the cushion at the tip.
struct FingerJoints {
    Vec3 p[4];
    float r[4];
};
FingerJoints JointsOf(float length, float r) {
    FingerJoints j;
    j.p[0] = {0, 0, 0};
    j.p[1] = {0, 0.0015f, length * 0.44f};
    j.p[2] = {0, -0.0015f, length * 0.72f};
    j.p[3] = {0, -0.0075f, length - r * 0.9f};
    j.r[0] = r * 1.08f;
    j.r[1] = r * 0.97f;
    j.r[2] = r * 0.9f;
    j.r[3] = r * 0.84f;
    return j;
}

// A finger from its joints: tapered phalanges, knuckles a touch fuller, a soft pad at the tip.
void Finger(RoomMeshBuilder& b, const FingerJoints& j) {
    const Color white{1, 1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        const int steps = 3;
        for (int k = 0; k < steps; ++k) {
            const float t0 = static_cast<float>(k) / steps, t1 = static_cast<float>(k + 1) / steps;
            const Vec3 a = glm::mix(j.p[i], j.p[i + 1], t0), c = glm::mix(j.p[i], j.p[i + 1], t1);
            // Each phalanx is a little slimmer in its middle than at its joints.
            const float waist = 1.0f - 0.07f * std::sin(3.14159f * (t0 + t1) * 0.5f);
            b.Rod(a, c, glm::mix(j.r[i], j.r[i + 1], (t0 + t1) * 0.5f) * waist, white, 14);
        }
        b.Sphere(j.p[i + 1], Vec3(j.r[i + 1] * 1.02f, j.r[i + 1] * 0.98f, j.r[i + 1] * 1.02f), white, 8, 14);
    }
    b.Sphere(j.p[0], Vec3(j.r[0] * 1.12f, j.r[0] * 1.05f, j.r[0] * 1.1f), white, 8, 14);
    // The pad: the tip is rounder and flatter than a bare sphere.
    const Vec3 d = glm::normalize(j.p[3] - j.p[2]);
    b.Sphere(j.p[3] + d * (j.r[3] * 0.35f), Vec3(j.r[3] * 1.02f, j.r[3] * 0.9f, j.r[3] * 1.05f), white, 8, 14);
}

// The nail's anchor pose on a finger: on top of the last phalanx, along it, its free edge just
// short of the fingertip.
struct NailPlace {
    Vec3 position;
    Vec3 euler;
};
NailPlace NailOn(const FingerJoints& j) {
    const Vec3 d = glm::normalize(j.p[3] - j.p[2]);
    const Vec3 up = glm::normalize(glm::cross(d, Vec3(1, 0, 0)));
    const float pitch = glm::degrees(std::atan2(-d.y, d.z));
    // The plate's sides rest on the finger's flanks, its middle a hair above the top.
    return {j.p[3] + up * (j.r[3] * 0.68f) + d * (j.r[3] * 0.3f - 0.0016f), {pitch, 0, 0}};
}

Mat4 PoseMatrix(const NailPlace& place) {
    return glm::translate(Mat4(1), place.position) * glm::mat4_cast(Quat(glm::radians(place.euler)));
}

// Appends a finished nail (the shared shell) to the hand's nail mesh at `m`.
void AddNail(Mesh& nails, const Mat4& m, float scale) {
    NailShape shape;
    shape.width *= scale;
    shape.length *= scale;
    shape.width = 0.0118f * scale;
    shape.arch = 0.0030f * scale;
    const auto shell = NailMeshes::Shell("nail", shape);
    const auto base = static_cast<std::uint32_t>(nails.positions.size());
    const glm::mat3 n = glm::mat3(glm::transpose(glm::inverse(m)));
    for (std::size_t i = 0; i < shell->positions.size(); ++i) {
        nails.positions.push_back(Vec3(m * Vec4(shell->positions[i], 1)));
        nails.normals.push_back(glm::normalize(n * shell->normals[i]));
        nails.uv.push_back(shell->uv[i]);
        nails.colors.push_back(Color(1, 1, 1, 1));
    }
    for (std::uint32_t idx : shell->indices) nails.indices.push_back(base + idx);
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
    RoomDecor::PlankFloor(room, -2.6f, 0.6f, -1.0f, 1.1f, 0, P::Honey, MixOpaque(P::Honey, P::Walnut, 0.35f));
    RoomDecor::Wall(room, {-2.6f, 0, 1.0f}, {0.6f, 0, 1.0f}, 3.0f, {0, 0, -1}, MixOpaque(P::Blush, P::Cream, 0.35f),
                    MixOpaque(P::Blush, P::White, 0.7f), P::White);
    RoomDecor::Table(room, {kTableX, 0, 0.25f}, {0.8f, 0.6f}, kNailTableTop, P::White, P::Gold);
    RoomKit::AddMesh(scene, root, "Room", room);

    RoomMeshBuilder table;
    // A folded towel under the cushion, the cushion, and the polish bottles around the hand.
    table.RoundedBox({kTableX, kNailTableTop + 0.006f, 0.18f}, {0.36f, 0.012f, 0.32f}, 0.03f, P::Mint);
    table.Sphere({kTableX, kNailTableTop + 0.03f, 0.17f}, {0.15f, 0.035f, 0.14f}, P::Blush, 10, 24);
    const Color polish[] = {P::Rose, P::Lilac, P::Sky, P::Gold, P::Mint};
    const Vec3 bottles[] = {{-0.12f, 0, 0.36f}, {-0.16f, 0, 0.3f}, {0.12f, 0, 0.37f}, {0.17f, 0, 0.3f}, {0.155f, 0, 0.42f}};
    for (int i = 0; i < 5; ++i) {
        const Vec3 base = Vec3(kTableX, kNailTableTop, 0) + bottles[i];
        table.Lathe(base, {{0, 0}, {0.018f, 0}, {0.02f, 0.004f}, {0.02f, 0.03f}, {0.012f, 0.038f}, {0.006f, 0.04f}, {0, 0.04f}},
                    polish[i], 16);
        table.Lathe(base + Vec3(0, 0.04f, 0), {{0.0065f, 0}, {0.0065f, 0.032f}, {0.005f, 0.036f}, {0, 0.036f}}, P::White, 12);
    }
    Node& tableNode = RoomKit::AddMesh(scene, root, "Cushion", table);
    tableNode.AddComponent<RoomSurface>(Vec3(kTableX, kNailTableTop - 0.025f, 0.25f), Vec3(0.8f, 0.05f, 0.6f));

    // The hand: palm down, wrist towards the wall, fingers towards the camera.
    auto skin = CharacterMaterials::BodySkin(1);
    Node& hand = RoomKit::AddPoint(scene, root, "Hand", {kTableX, kNailTableTop + 0.078f, 0.2f});
    RoomMeshBuilder palm;
    const Color white{1, 1, 1, 1};
    // The back of the hand: broad at the knuckles, narrowing and thickening to the wrist, domed.
    // One long dome from the knuckles to the wrist, with the knuckle ridge and the wrist's width
    // blended in, so the back of the hand has no steps.
    palm.Sphere({-0.007f, -0.009f, 0.045f}, {0.046f, 0.024f, 0.068f}, white, 16, 32);
    palm.Sphere({-0.008f, -0.006f, 0.006f}, {0.044f, 0.015f, 0.022f}, white, 12, 28);
    palm.Sphere({-0.005f, -0.007f, 0.088f}, {0.031f, 0.021f, 0.03f}, white, 12, 24);
    // The wrist and forearm run out of the picture towards the wall.
    palm.Rod({-0.005f, -0.003f, 0.085f}, {-0.01f, -0.03f, 0.4f}, 0.029f, white, 20);
    // The thumb, lying along the side of the hand from its mound.
    palm.Sphere({0.036f, -0.004f, 0.05f}, {0.018f, 0.013f, 0.026f}, white, 10, 18);
    const Vec3 thumb[3] = {{0.046f, -0.005f, 0.038f}, {0.059f, -0.007f, 0.006f}, {0.064f, -0.010f, -0.021f}};
    palm.Rod(thumb[0], thumb[1], 0.0108f, white, 14);
    palm.Sphere(thumb[1], Vec3(0.0104f), white, 8, 14);
    palm.Rod(thumb[1], thumb[2], 0.0099f, white, 14);
    palm.Sphere(thumb[2] + Vec3(0.0008f, 0, -0.003f), {0.0098f, 0.0088f, 0.0102f}, white, 8, 14);
    Mesh nails;
    {
        FingerJoints tj;
        tj.p[2] = thumb[1];
        tj.p[3] = thumb[2];
        tj.r[3] = 0.0097f;
        const Vec3 d = glm::normalize(thumb[2] - thumb[1]);
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        Mat4 m = glm::translate(Mat4(1), thumb[2] + Vec3(0, 0.0062f, 0) + d * 0.0012f);
        m = glm::rotate(m, glm::radians(yaw), Vec3(0, 1, 0));
        m = glm::rotate(m, glm::radians(8.0f), Vec3(1, 0, 0));
        AddNail(nails, m, 1.1f);
    }
    Node* worked = nullptr;
    FingerJoints workedJoints{};
    for (int i = 0; i < 4; ++i) {
        const FingerShape& f = kFingers[i];
        const FingerJoints joints = JointsOf(f.length, f.radius);
        // Each finger's knuckle frame: turned so local +z runs from the knuckle to the tip.
        Mat4 m = glm::translate(Mat4(1), Vec3(f.x, 0.004f, -0.014f));
        m = glm::rotate(m, glm::radians(180.0f + f.yaw), Vec3(0, 1, 0));
        if (i == kWorkedFinger) {
            Node& finger = RoomKit::AddPoint(scene, hand, "Finger", Vec3(m[3]), {0, 180 + f.yaw, 0});
            RoomMeshBuilder fb;
            Finger(fb, joints);
            MeshWith(scene, finger, "FingerMesh", fb, skin);
            worked = &finger;
            workedJoints = joints;
            continue;
        }
        palm.SetTransform(m);
        Finger(palm, joints);
        palm.ResetTransform();
        AddNail(nails, m * PoseMatrix(NailOn(joints)), f.radius / kFingers[kWorkedFinger].radius);
    }
    MeshWith(scene, hand, "HandMesh", palm, skin);
    Node& nailsNode = scene.CreateNode("Nails", &hand);
    {
        auto mesh = std::make_shared<Mesh>(std::move(nails));
        mesh->name = "Mesh_HandNails";
        auto& renderer = nailsNode.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        renderer.SetMaterial(NailPolish());
    }

    // The worked nail lies on top of the fingertip, its anchor along the last phalanx. The brush
    // hangs from a mount turned upside down (so its local y points down and the step lowers it
    // from local y -0.1 to 0); along the mount's z it travels from the free edge to the cuticle.
    const NailPlace place = NailOn(workedJoints);
    Node& nail = RoomKit::AddPoint(scene, *worked, "PointNail", place.position, place.euler);
    Node& mount = RoomKit::AddPoint(scene, *worked, "BrushMount", place.position, place.euler + Vec3(0, 0, 180));
    Node& brush = RoomKit::AddPoint(scene, mount, "PointNailBrush", {0, -0.0045f, 0});
    // The drill waits beside the fingertips, on the camera's right.
    Node& clean = RoomKit::AddPoint(scene, root, "PointNailClean", {kTableX + 0.052f, kNailTableTop + 0.09f, 0.085f});

    root.AddComponent<DyeNailsRoom>(DyeNailsRoom::Points{&hand, worked, &nail, &clean, &brush,
                                                         nailsNode.GetComponent<MeshRenderer>()});
    return root;
}
} // namespace atelier
