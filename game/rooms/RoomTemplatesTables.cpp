// The two table rooms: the jewellery table of the necklace step and the work table of the puzzle.
// The customer is not in these rooms (she waits in the shop); the cameras look down at the table.
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/rooms/MakeNecklaceRoom.hpp"
#include "game/rooms/PuzzleRoom.hpp"
#include "game/rooms/RoomDecor.hpp"
#include "game/presentation/RoomKit.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"
#include "game/rooms/RoomSurface.hpp"
#include "game/rooms/RoomTemplates.hpp"

#include <cmath>
#include <string>

namespace atelier {
namespace {
using P = RoomKit::Palette;
// Both tables stand on the room floor at y = 0 with their tops at this height.
constexpr float kTableTop = 0.78f;

void Backdrop(Scene& scene, Node& root, float wallZ, Color lower, Color upper) {
    RoomMeshBuilder b;
    RoomDecor::PlankFloor(b, -2.5f, 2.5f, -2.0f, wallZ + 0.1f, 0, P::Honey, MixOpaque(P::Honey, P::Walnut, 0.18f));
    RoomDecor::Wall(b, {-2.5f, 0, wallZ}, {2.5f, 0, wallZ}, 3.0f, {0, 0, -1}, lower, upper, P::White);
    RoomKit::AddMesh(scene, root, "Room", b);
}

// A velvet display bust, squeezed front to back.
void Bust(RoomMeshBuilder& b, const Vec3& base) {
    b.Lathe(base, {{0, 0}, {0.1f, 0}, {0.1f, 0.018f}, {0.04f, 0.03f}, {0.018f, 0.05f}, {0.018f, 0.2f}, {0, 0.2f}}, P::Gold, 20);
    // Shoulders and neck, wide and shallow like a display form.
    b.SetTransform(glm::scale(glm::translate(Mat4(1), base + Vec3(0, 0.2f, 0)), Vec3(1.25f, 1, 0.42f)));
    b.Lathe(Vec3(0), {{0, 0}, {0.12f, 0.0f}, {0.17f, 0.03f}, {0.19f, 0.07f}, {0.17f, 0.12f}, {0.1f, 0.16f},
                      {0.05f, 0.19f}, {0.045f, 0.3f}, {0.05f, 0.33f}, {0, 0.335f}},
            P::Plum, 28);
    b.ResetTransform();
}
} // namespace

Node& RoomTemplates::NecklaceTable(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, std::string(NecklaceTableName));
    Backdrop(scene, root, 1.0f, MixOpaque(P::Lilac, P::Cream, 0.3f), MixOpaque(P::Lilac, P::White, 0.72f));

    RoomMeshBuilder table;
    RoomDecor::Table(table, {0, 0, -0.25f}, {1.9f, 1.3f}, kTableTop, P::White, P::Gold);
    // A felt runner across the top where the gems are poured.
    table.RoundedBox({0, kTableTop + 0.004f, -0.38f}, {1.1f, 0.008f, 0.5f}, 0.06f, MixOpaque(P::Rose, P::Blush, 0.5f));
    Node& tableNode = RoomKit::AddMesh(scene, root, "Table", table);
    tableNode.AddComponent<RoomSurface>(Vec3(0, kTableTop - 0.04f, -0.25f), Vec3(1.9f, 0.08f, 1.3f));

    RoomMeshBuilder bust;
    Bust(bust, {0, kTableTop, 0.12f});
    RoomKit::AddMesh(scene, root, "Bust", bust);

    // The gem box on the left: an open case with six compartments of loose gems.
    Node& box = RoomKit::AddPoint(scene, root, "PointBox", {-0.3f, kTableTop + 0.008f, -0.05f}, {0, 12, 0});
    RoomMeshBuilder boxMesh;
    boxMesh.RoundedBox({0, 0.02f, 0}, {0.26f, 0.04f, 0.18f}, 0.02f, P::Rose);
    boxMesh.Box({0, 0.041f, 0}, {0.23f, 0.002f, 0.15f}, MixOpaque(P::Cream, P::Blush, 0.3f));
    const Color gems[] = {P::Sky, P::Rose, P::Gold, P::Mint, P::Lilac, P::White};
    for (int i = 0; i < 6; ++i) {
        const float x = -0.075f + (i % 3) * 0.075f, z = (i < 3) ? -0.038f : 0.038f;
        for (int k = 0; k < 3; ++k)
            boxMesh.Sphere({x + 0.014f * (k - 1), 0.052f, z + 0.01f * ((k * 7) % 3 - 1)}, Vec3(0.011f), gems[i], 5, 8);
    }
    // The lid stands open behind it.
    boxMesh.SetTransform(glm::rotate(glm::translate(Mat4(1), Vec3(0, 0.04f, 0.09f)), -1.25f, Vec3(1, 0, 0)));
    boxMesh.RoundedBox({0, 0.01f, -0.09f}, {0.26f, 0.02f, 0.18f}, 0.02f, P::Rose);
    boxMesh.ResetTransform();
    RoomKit::AddMesh(scene, box, "GemBox", boxMesh);

    // The jewellery rack on the right: a T stand with finished necklaces.
    Node& rack = RoomKit::AddPoint(scene, root, "PointJewelryRack", {0.32f, kTableTop, 0.0f}, {0, -15, 0});
    RoomMeshBuilder rackMesh;
    rackMesh.Lathe(Vec3(0), {{0, 0}, {0.07f, 0}, {0.07f, 0.015f}, {0.012f, 0.025f}, {0.012f, 0.42f}, {0, 0.42f}}, P::Gold, 16);
    rackMesh.Rod({-0.14f, 0.41f, 0}, {0.14f, 0.41f, 0}, 0.01f, P::Gold);
    for (int k = 0; k < 3; ++k) {
        const float x = -0.1f + k * 0.1f;
        const Color c = gems[(k * 2 + 1) % 6];
        for (int j = 0; j < 9; ++j) {
            const float a = kPi * (0.1f + 0.8f * j / 8.0f);
            rackMesh.Sphere({x + std::cos(a) * 0.035f, 0.41f - std::sin(a) * (0.12f + 0.03f * k), -0.012f}, Vec3(0.008f), c, 4, 8);
        }
    }
    RoomKit::AddMesh(scene, rack, "Rack", rackMesh);

    // The rope hangs in front of the bust, in the plane the gems are dragged in (z = -0.63).
    Node& rope = RoomKit::AddPoint(scene, root, "PointRope", {0, 1.12f, -0.63f});
    // The gems are poured onto the felt runner, one pile per need entry.
    std::vector<Node*> spawns;
    const Vec3 spawnAt[] = {{-0.2f, 0.92f, -0.45f}, {0.2f, 0.92f, -0.45f}, {0, 0.92f, -0.4f}, {-0.1f, 0.92f, -0.5f},
                            {0.1f, 0.92f, -0.5f}};
    for (std::size_t i = 0; i < std::size(spawnAt); ++i)
        spawns.push_back(&RoomKit::AddPoint(scene, root, "PointCreatePearl_" + std::to_string(i), spawnAt[i]));

    RoomMeshBuilder decor;
    RoomDecor::Picture(decor, {-0.55f, 1.7f, 0.97f}, {0.42f, 0.55f}, P::Gold, P::Cream, P::Rose);
    RoomDecor::Picture(decor, {0.6f, 1.55f, 0.97f}, {0.34f, 0.34f}, P::Gold, P::Cream, P::Sky);
    RoomDecor::Plant(decor, {0.75f, kTableTop, 0.2f}, 0.9f, P::Blush);
    RoomKit::AddMesh(scene, root, "Decor", decor);

    root.AddComponent<MakeNecklaceRoom>(MakeNecklaceRoom::Points{&box, &rack, &rope, spawns});
    return root;
}

Node& RoomTemplates::PuzzleTable(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, std::string(PuzzleTableName));
    Backdrop(scene, root, 1.4f, MixOpaque(P::Mint, P::Cream, 0.4f), MixOpaque(P::Cream, P::White, 0.4f));

    // The table: top from the front edge at z = -0.05 back to 0.85; the drawer sits in the apron
    // under the front edge and slides out towards the camera.
    RoomMeshBuilder table;
    const float front = -0.05f, back = 0.85f, width = 1.3f;
    const float zc = (front + back) * 0.5f, depth = back - front;
    table.RoundedBox({0, kTableTop - 0.025f, zc}, {width, 0.05f, depth}, 0.04f, P::Honey);
    // Apron: sides and back, and a rail above the drawer opening; the cavity behind is dark.
    const float apronY = kTableTop - 0.11f;
    table.Box({-0.45f, apronY, zc}, {0.34f, 0.12f, depth - 0.06f}, MixOpaque(P::Honey, P::Walnut, 0.3f));
    table.Box({0.45f, apronY, zc}, {0.34f, 0.12f, depth - 0.06f}, MixOpaque(P::Honey, P::Walnut, 0.3f));
    table.Box({0, apronY, back - 0.06f}, {0.56f, 0.12f, 0.06f}, MixOpaque(P::Honey, P::Walnut, 0.3f));
    table.Box({0, kTableTop - 0.06f, zc}, {0.56f, 0.02f, depth - 0.06f}, MixOpaque(P::Walnut, P::Plum, 0.4f));
    table.Box({0, apronY - 0.065f, zc + 0.1f}, {0.56f, 0.01f, depth - 0.2f}, MixOpaque(P::Walnut, P::Plum, 0.4f));
    for (float sx : {-1.0f, 1.0f})
        for (float z : {front + 0.08f, back - 0.08f})
            table.Lathe({sx * (width * 0.5f - 0.08f), 0, z}, {{0, 0}, {0.02f, 0}, {0.03f, apronY - 0.06f}, {0, apronY - 0.06f}},
                        P::Walnut, 10);
    // The board: a cream mat the outlines are laid on.
    table.RoundedBox({0, kTableTop + 0.005f, 0.2f}, {0.5f, 0.01f, 0.42f}, 0.04f, P::Cream);
    table.RoundedBox({0, kTableTop + 0.003f, 0.2f}, {0.54f, 0.006f, 0.46f}, 0.05f, P::Gold);
    // Faint guide lines on the mat, as on a cutting board.
    for (int i = 1; i < 6; ++i) {
        table.Box({-0.25f + i * 0.5f / 6, kTableTop + 0.0105f, 0.2f}, {0.003f, 0.001f, 0.38f}, MixOpaque(P::Cream, P::Honey, 0.35f));
        table.Box({0, kTableTop + 0.0105f, 0.0f + i * 0.4f / 6}, {0.46f, 0.001f, 0.003f}, MixOpaque(P::Cream, P::Honey, 0.35f));
    }
    Node& tableNode = RoomKit::AddMesh(scene, root, "Table", table);
    tableNode.AddComponent<RoomSurface>(Vec3(0, kTableTop - 0.025f, zc), Vec3(width, 0.05f, depth));

    Node& target = RoomKit::AddPoint(scene, root, "PointTarget", {0, kTableTop + 0.012f, 0.2f});

    // The drawer's slot is turned half round, so the drawer's own +z points at the camera and it
    // opens by moving to local z = 0.29.
    Node& slot = RoomKit::AddPoint(scene, root, "DrawerSlot", {0, apronY - 0.055f, 0.12f}, {0, 180, 0});
    RoomMeshBuilder drawerMesh;
    const Vec3 size(0.52f, 0.1f, 0.3f);
    drawerMesh.Box({0, 0.005f, 0}, {size.x, 0.01f, size.z}, MixOpaque(P::Honey, P::Cream, 0.3f));
    drawerMesh.Box({0, 0.01f, 0}, {size.x - 0.04f, 0.004f, size.z - 0.04f}, P::Lilac);
    drawerMesh.Box({-size.x * 0.5f + 0.01f, size.y * 0.5f, 0}, {0.02f, size.y, size.z}, P::Honey);
    drawerMesh.Box({size.x * 0.5f - 0.01f, size.y * 0.5f, 0}, {0.02f, size.y, size.z}, P::Honey);
    drawerMesh.Box({0, size.y * 0.5f, -size.z * 0.5f + 0.01f}, {size.x - 0.04f, size.y, 0.02f}, P::Honey);
    // The front panel (towards the camera) with its knob.
    drawerMesh.RoundedBox({0, size.y * 0.5f, size.z * 0.5f + 0.005f}, {size.x + 0.02f, size.y + 0.012f, 0.022f}, 0.01f,
                          P::Cream);
    drawerMesh.Sphere({0, size.y * 0.5f, size.z * 0.5f + 0.03f}, Vec3(0.016f), P::Gold, 6, 10);
    Node& drawer = RoomKit::AddMesh(scene, slot, "Drawer", drawerMesh);
    drawer.AddComponent<RoomSurface>(Vec3(0, 0.006f, 0), Vec3(size.x, 0.012f, size.z));
    // Turned back, so the pieces lie the same way round as their outlines on the board.
    Node& piece = RoomKit::AddPoint(scene, drawer, "PointPiece", {0, 0.02f, 0}, {0, 180, 0});

    RoomMeshBuilder decor;
    // A pin cushion, a spool and a little tray of beads at the table's far corners.
    decor.Sphere({0.36f, kTableTop + 0.035f, 0.5f}, {0.06f, 0.04f, 0.06f}, P::Rose, 8, 14);
    decor.Lathe({0.36f, kTableTop, 0.5f}, {{0, 0}, {0.065f, 0}, {0.065f, 0.015f}, {0, 0.015f}}, P::Gold, 16);
    decor.Cylinder({-0.36f, kTableTop, 0.5f}, 0.035f, 0.07f, P::Mint, 14);
    decor.Cylinder({-0.36f, kTableTop + 0.07f, 0.5f}, 0.045f, 0.01f, P::Honey, 14);
    decor.Cylinder({-0.36f, kTableTop, 0.5f}, 0.045f, 0.01f, P::Honey, 14);
    decor.RoundedBox({-0.34f, kTableTop + 0.01f, 0.14f}, {0.14f, 0.02f, 0.1f}, 0.02f, P::White);
    for (int i = 0; i < 7; ++i)
        decor.Sphere({-0.38f + 0.013f * i, kTableTop + 0.025f, 0.14f + 0.02f * ((i * 5) % 3 - 1)}, Vec3(0.008f),
                     i % 2 ? P::Sky : P::Lilac, 4, 8);
    RoomDecor::Plant(decor, {0.85f, 0, 1.05f}, 2.2f, P::White);
    RoomKit::AddMesh(scene, root, "Decor", decor);

    root.AddComponent<PuzzleRoom>(PuzzleRoom::Points{&drawer, &piece, &target});
    return root;
}
} // namespace atelier
