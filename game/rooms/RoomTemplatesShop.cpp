// The shop between levels, at the idle height: floor, three walls with windows and two doorways,
// the walk-in lane she crosses from door to door, her spot in the middle, and the empty spots where
// the three furniture groups stand. The spots are layout guides only (Spot_Left, Spot_Middle,
// Spot_Right, each with Slot_0..Slot_3, facing the furniture camera at its yaw for the group); the
// furniture itself lives in its own template.
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/rooms/EmptyRoom.hpp"
#include "game/rooms/RoomDecor.hpp"
#include "game/presentation/RoomKit.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"
#include "game/rooms/RoomTemplates.hpp"

#include <cmath>
#include <string>

namespace atelier {
namespace {
using P = RoomKit::Palette;
constexpr float kWallHeight = 4.6f;
constexpr float kBackZ = 3.4f;
constexpr float kShopFloor = -0.015f;

struct Spot {
    const char* name;
    Vec3 position;
    float yaw; // the furniture camera's yaw for the group; the spot faces the camera
};
// On the furniture camera's line of sight at its yaw for each group (-40, 0, 40), behind the lane.
constexpr Spot kSpots[] = {{"Spot_Left", {-3.7f, 0, 1.05f}, -40}, {"Spot_Middle", {0, 0, 2.35f}, 0}, {"Spot_Right", {3.7f, 0, 1.05f}, 40}};
// Slots of a group, in the group's space: left, right, back, front.
constexpr Vec3 kSlots[] = {{-0.75f, 0, 0.2f}, {0.75f, 0, 0.2f}, {0, 0, 0.55f}, {0, 0, -0.45f}};

// A window in a wall facing -z: a frame, mullions and a pane of daylight.
void Window(RoomMeshBuilder& b, RoomMeshBuilder& glow, const Vec3& c, const Vec2& size) {
    glow.Panel(c + Vec3(0, 0, -0.005f), size, {0.86f, 0.93f, 0.98f, 1});
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    b.Box(c + Vec3(0, hy + 0.04f, -0.03f), {size.x + 0.16f, 0.08f, 0.06f}, P::White);
    b.Box(c + Vec3(0, -hy - 0.05f, -0.05f), {size.x + 0.22f, 0.06f, 0.1f}, P::White);
    for (float s : {-1.0f, 1.0f}) b.Box(c + Vec3(s * (hx + 0.04f), 0, -0.03f), {0.08f, size.y, 0.06f}, P::White);
    b.Box(c + Vec3(0, 0, -0.02f), {0.04f, size.y, 0.03f}, P::White);
    b.Box(c + Vec3(0, size.y * 0.12f, -0.02f), {size.x, 0.04f, 0.03f}, P::White);
}

// A doorway: a warm glowing opening with a frame, in a wall whose frame is m.
void Doorway(RoomMeshBuilder& b, RoomMeshBuilder& glow, const Mat4& m) {
    glow.SetTransform(m);
    glow.Panel({0, 1.15f, -0.13f}, {1.3f, 2.3f}, {1.0f, 0.93f, 0.82f, 1});
    glow.ResetTransform();
    b.SetTransform(m);
    for (float s : {-1.0f, 1.0f}) b.Box({s * 0.72f, 1.2f, -0.16f}, {0.14f, 2.4f, 0.1f}, P::White);
    b.Box({0, 2.4f, -0.16f}, {1.58f, 0.16f, 0.1f}, P::White);
    b.Box({0, 2.56f, -0.17f}, {1.0f, 0.18f, 0.06f}, P::Rose);
    b.ResetTransform();
}

Mat4 WallFrame(const Vec3& a, const Vec3& c, float t) {
    const Vec3 x = glm::normalize(c - a);
    const Vec3 n = glm::normalize(glm::cross(Vec3(0, 1, 0), x)); // towards the room for these walls
    Mat4 m(1);
    m[0] = Vec4(x, 0);
    m[1] = Vec4(0, 1, 0, 0);
    m[2] = Vec4(-n, 0);
    m[3] = Vec4(a + (c - a) * t, 1);
    return m;
}
} // namespace

Node& RoomTemplates::Shop(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, std::string(ShopName));

    RoomMeshBuilder shell, glow;
    RoomDecor::PlankFloor(shell, -7.0f, 7.0f, -4.5f, kBackZ + 0.1f, kShopFloor, P::Honey, MixOpaque(P::Honey, P::Walnut, 0.16f), 0.36f);
    const Color lower = MixOpaque(P::Blush, P::Cream, 0.45f), upper = MixOpaque(P::Blush, P::White, 0.72f);
    const Vec3 backL{-2.8f, 0, kBackZ}, backR{2.8f, 0, kBackZ};
    const Vec3 farL{-6.5f, 0, -3.5f}, farR{6.5f, 0, -3.5f};
    RoomDecor::Wall(shell, backL + Vec3(0, kShopFloor, 0), backR + Vec3(0, kShopFloor, 0), kWallHeight, {0, 0, -1}, lower, upper, P::White);
    RoomDecor::Wall(shell, farL + Vec3(0, kShopFloor, 0), backL + Vec3(0, kShopFloor, 0), kWallHeight, {1, 0, -0.5f}, lower, upper, P::White);
    RoomDecor::Wall(shell, backR + Vec3(0, kShopFloor, 0), farR + Vec3(0, kShopFloor, 0), kWallHeight, {-1, 0, -0.5f}, lower, upper, P::White);
    // Fill the corners where the slanted walls meet the back wall.
    for (float s : {-1.0f, 1.0f}) shell.Cylinder({s * 2.8f, 0, kBackZ + 0.02f}, 0.14f, kWallHeight, P::White, 16);

    Window(shell, glow, {-1.55f, 2.05f, kBackZ - 0.001f}, {0.95f, 1.9f});
    Window(shell, glow, {1.55f, 2.05f, kBackZ - 0.001f}, {0.95f, 1.9f});
    // The doorways where the lane meets the side walls: she comes in on the left, leaves on the right.
    Doorway(shell, glow, WallFrame(farL, backL, 0.507f));
    Doorway(shell, glow, WallFrame(backR, farR, 0.493f));

    // The shop's name plate above the back wall's middle, and garlands of lamps.
    shell.RoundedBox({0, 3.75f, kBackZ - 0.06f}, {1.9f, 0.5f, 0.06f}, 0.12f, P::Rose);
    glow.Panel({0, 3.75f, kBackZ - 0.1f}, {1.6f, 0.08f}, {1.0f, 0.95f, 0.88f, 1});
    for (int i = 0; i < 7; ++i) RoomDecor::WallLampGlow(glow, {-0.9f + 0.3f * i, 3.75f + (i % 2 ? 0.1f : -0.1f), kBackZ - 0.12f}, 0.04f);
    RoomDecor::Picture(shell, {-2.3f, 2.2f, kBackZ - 0.01f}, {0.5f, 0.7f}, P::Gold, P::Cream, P::Lilac);
    RoomDecor::Picture(shell, {2.3f, 2.2f, kBackZ - 0.01f}, {0.5f, 0.7f}, P::Gold, P::Cream, P::Mint);
    for (float x : {-2.0f, 2.0f}) {
        shell.Rod({x, kWallHeight + 0.4f, 0.6f}, {x, 3.35f, 0.6f}, 0.008f, P::Gold, 6);
        shell.Lathe({x, 3.15f, 0.6f}, {{0.04f, 0.2f}, {0.22f, 0.02f}, {0.24f, 0}, {0.2f, 0}}, P::Cream, 24);
        glow.Sphere({x, 3.16f, 0.6f}, Vec3(0.09f), {1.0f, 0.94f, 0.8f, 1}, 6, 12);
    }

    // The lane from door to door and her spot.
    // The floor lies a rug's thickness below her spot, so she stands on the rug, not in it.
    shell.RoundedBox({0, kShopFloor + 0.005f, 0}, {9.4f, 0.01f, 0.95f}, 0.1f, P::Cream);
    shell.RoundedBox({0, kShopFloor + 0.006f, 0}, {9.2f, 0.012f, 0.75f}, 0.08f, MixOpaque(P::Rose, P::Blush, 0.5f));
    RoomDecor::Rug(shell, {0, kShopFloor + 0.0005f, 0}, 0.62f, MixOpaque(P::Lilac, P::Cream, 0.5f), P::Lilac);
    RoomDecor::Plant(shell, {-2.45f, kShopFloor, 2.95f}, 2.4f, P::White);
    RoomDecor::Plant(shell, {2.45f, kShopFloor, 2.95f}, 2.4f, P::Blush);
    RoomKit::AddMesh(scene, root, "Shell", shell);
    RoomKit::AddMesh(scene, root, "Lights", glow, Vec3(0), true);

    // The furniture groups' spots: a soft floor mark under each slot (not a child of the slot, so
    // a piece placed in a slot never replaces it).
    Node& spots = RoomKit::AddPoint(scene, root, "FurnitureSpots", Vec3(0));
    for (const Spot& spot : kSpots) {
        Node& group = RoomKit::AddPoint(scene, spots, spot.name, spot.position, {0, spot.yaw, 0});
        RoomMeshBuilder marks;
        marks.RoundedBox({0, kShopFloor + 0.005f, 0.1f}, {2.3f, 0.01f, 1.5f}, 0.3f, MixOpaque(P::Cream, P::Honey, 0.25f));
        for (const Vec3& slot : kSlots) marks.Lathe(slot + Vec3(0, kShopFloor + 0.01f, 0), {{0.34f, 0}, {0.34f, 0.004f}, {0, 0.004f}}, P::Cream, 28);
        RoomKit::AddMesh(scene, group, "Marks", marks);
        for (int i = 0; i < 4; ++i) RoomKit::AddPoint(scene, group, "Slot_" + std::to_string(i), kSlots[i]);
    }

    root.AddComponent<EmptyRoom>();
    return root;
}
} // namespace atelier
