// The two rooms the customer herself is worked on in: the fitting stage and the fur room.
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
// The room floors lie a step below her spot; she stands on the platform's top at y = 0.
constexpr float kStageFloor = -0.12f;

// depth is the z of the floor's back edge, not a length: the planks run from z = -3 to it. Both
// rooms pass a value beyond their wall (3.0 for a wall at 2.1, 2.4 for tiles at 1.35), so no gap
// shows at the foot of the wall.
void Floor(Scene& scene, Node& root, float depth) {
    RoomMeshBuilder b;
    RoomDecor::PlankFloor(b, -3.0f, 3.0f, -3.0f, depth, kStageFloor, P::Honey, MixOpaque(P::Honey, P::Walnut, 0.18f));
    RoomKit::AddMesh(scene, root, "Floor", b);
}

// An arch of two columns and a half ring framing her from behind.
void Arch(RoomMeshBuilder& b, float z, float halfWidth, float springY, Color color) {
    // Each column is stacked from the floor. The base is 0.12 high and ends at y = 0, the shaft
    // starts there and ends at springY, and the cap hides the joint from 0.05 below springY to
    // 0.02 above it.
    for (float s : {-1.0f, 1.0f}) {
        b.RoundedBox({s * halfWidth, kStageFloor + 0.06f, z}, {0.2f, 0.12f, 0.2f}, 0.03f, P::White);
        b.Cylinder({s * halfWidth, kStageFloor + 0.12f, z}, 0.065f, springY - kStageFloor - 0.12f, color, 18);
        b.Lathe({s * halfWidth, springY - 0.05f, z}, {{0.065f, 0}, {0.09f, 0.04f}, {0.09f, 0.07f}, {0, 0.07f}}, P::White, 18);
    }
    // The ring is drawn around its own centre and lifted by the transform to the height of the cap
    // tops. The columns have to be added before this, as they are given in room coordinates.
    Mat4 m = glm::translate(Mat4(1), Vec3(0, springY + 0.02f, z));
    b.SetTransform(m);
    // Upper half of a ring in the xy plane.
    const int segments = 18;
    // Eighteen rods of 10 degrees each run from +halfWidth over the top to -halfWidth. One rod's
    // end angle is the next one's start angle, so the ring stays closed.
    for (int i = 0; i < segments; ++i) {
        const float a0 = kPi * i / segments, a1 = kPi * (i + 1) / segments;
        b.Rod({std::cos(a0) * halfWidth, std::sin(a0) * halfWidth, 0}, {std::cos(a1) * halfWidth, std::sin(a1) * halfWidth, 0},
              0.065f, color, 12);
    }
    b.ResetTransform();
}
} // namespace

Node& RoomTemplates::FittingStage(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, std::string(FittingStageName));
    Floor(scene, root, 3.0f);

    RoomMeshBuilder walls;
    RoomDecor::Wall(walls, {-3.0f, kStageFloor, 2.1f}, {3.0f, kStageFloor, 2.1f}, 3.4f, {0, 0, -1}, MixOpaque(P::Blush, P::Cream, 0.4f),
                    P::Cream, P::White);
    RoomKit::AddMesh(scene, root, "Wall", walls);

    RoomMeshBuilder curtain;
    RoomDecor::Curtain(curtain, -1.25f, 1.25f, kStageFloor + 0.02f, 2.9f, 1.85f, 7, 0.06f, P::Blush);
    RoomKit::AddMesh(scene, root, "Backdrop", curtain);

    RoomMeshBuilder arch;
    Arch(arch, 1.45f, 0.78f, 1.95f, P::Cream);
    RoomKit::AddMesh(scene, root, "Arch", arch);

    RoomMeshBuilder platform;
    RoomDecor::Rug(platform, {0, kStageFloor, 0.1f}, 1.05f, MixOpaque(P::Lilac, P::Cream, 0.55f), P::Lilac);
    // The three profiles are (radius, height) pairs and form one outline, split because each call
    // takes one colour. Each starts where the last ended, at (0.7, 0.075) and (0.67, 0.1). The top
    // lies 0.12 above the floor, which is y = 0.
    platform.Lathe({0, kStageFloor, 0}, {{0, 0.01f}, {0.7f, 0.01f}, {0.7f, 0.075f}}, P::Rose, 48);
    platform.Lathe({0, kStageFloor, 0}, {{0.7f, 0.075f}, {0.71f, 0.08f}, {0.71f, 0.095f}, {0.67f, 0.1f}}, P::Gold, 48);
    platform.Lathe({0, kStageFloor, 0}, {{0.67f, 0.1f}, {0.66f, 0.112f}, {0.63f, 0.12f}, {0, 0.12f}}, P::Cream, 48);
    RoomKit::AddMesh(scene, root, "Platform", platform);

    RoomMeshBuilder mirror, glass;
    RoomDecor::StandingMirror(mirror, glass, {-0.7f, kStageFloor, 1.0f}, 1.75f, 0.58f, P::Gold);
    Node& mirrorNode = RoomKit::AddMesh(scene, root, "Mirror", mirror);
    // The glass hangs under the mirror node, so the turn set below moves frame and glass together.
    RoomKit::AddMesh(scene, mirrorNode, "Glass", glass, Vec3(0), true);
    mirrorNode.SetLocalEulerDegrees({0, 14, 0});

    RoomMeshBuilder rail;
    RoomDecor::ClothesRail(rail, {0, kStageFloor, 0}, 0.78f, 1.55f);
    // The rail is built around the origin and placed by its node, so its turn is about its own
    // foot.
    Node& railNode = RoomKit::AddMesh(scene, root, "Rail", rail, {0.82f, 0, 1.2f});
    railNode.SetLocalEulerDegrees({0, -12, 0});

    RoomMeshBuilder lamps;
    // The lamps share the arch's half width of 0.78 and sit 0.08 in front of its centre plane, on
    // the face of each column.
    for (float s : {-1.0f, 1.0f}) RoomDecor::WallLampGlow(lamps, {s * 0.78f, 1.55f, 1.37f}, 0.06f);
    RoomKit::AddMesh(scene, root, "Lamps", lamps, Vec3(0), true);

    RoomMeshBuilder plants;
    RoomDecor::Plant(plants, {1.25f, kStageFloor, 1.7f}, 1.6f, P::White);
    RoomDecor::Plant(plants, {-1.3f, kStageFloor, 1.75f}, 1.3f, P::Blush);
    RoomKit::AddMesh(scene, root, "Plants", plants);

    root.AddComponent<EmptyRoom>();
    return root;
}

Node& RoomTemplates::FurRoom(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, std::string(FurRoomName));
    Floor(scene, root, 2.4f);

    // A tiled bath-house wall in mint, grout showing between the tiles.
    RoomMeshBuilder tiles;
    const float z = 1.35f, tile = 0.2f;
    // The front of this slab is at z = 1.36, exactly where the backs of the tiles end, so it shows
    // only through the 0.012 gaps as grout.
    tiles.Box({0, 1.5f, z + 0.04f}, {4.0f, 3.4f, 0.06f}, {0.86f, 0.93f, 0.90f, 1});
    for (int row = 0; row < 15; ++row)
        for (int col = -8; col < 8; ++col) {
            const bool band = row == 5;
            // Columns run from -8, so the remainder can be -1. Comparing it with 0 keeps the
            // checker pattern intact across the middle, where a comparison with 1 would not.
            const Color c = band ? P::Rose : ((row + col) % 2 == 0 ? P::Mint : MixOpaque(P::Mint, P::White, 0.35f));
            tiles.Box({(col + 0.5f) * tile, kStageFloor + (row + 0.5f) * tile, z}, {tile - 0.012f, tile - 0.012f, 0.02f}, c, false);
        }
    RoomKit::AddMesh(scene, root, "Tiles", tiles);

    // The seven slats are 0.14 deep at a spacing of 0.16, which leaves gaps of 0.02. Their tops
    // are at y = 0, level with the platform of the other room.
    RoomMeshBuilder deck;
    // A slatted wooden deck she stands on.
    for (int i = 0; i < 7; ++i)
        deck.RoundedBox({0, kStageFloor + 0.06f, -0.48f + i * 0.16f}, {1.3f, 0.12f, 0.14f}, 0.03f,
                        i % 2 ? P::Honey : MixOpaque(P::Honey, P::Cream, 0.3f));
    RoomDecor::Rug(deck, {0, kStageFloor, 0}, 1.1f, MixOpaque(P::Sky, P::White, 0.5f), P::Sky);
    RoomKit::AddMesh(scene, root, "Deck", deck);

    // Shelves of rolled towels on the right, a round mirror and a lamp on the left.
    RoomMeshBuilder shelf;
    const Color towels[] = {P::Blush, P::White, P::Lilac, P::Sky};
    // The shelves are at y = 0.55, 1.0 and 1.45. A towel's centre is 0.085 above its shelf and its
    // radius 0.068, so it rests on the board. The colours shift by one per shelf: the second
    // starts with white, the third with lilac.
    for (int level = 0; level < 3; ++level) {
        const float y = 0.55f + level * 0.45f;
        shelf.RoundedBox({0.78f, y, 1.15f}, {0.55f, 0.035f, 0.3f}, 0.015f, P::White);
        for (int k = 0; k < 3; ++k)
            shelf.Rod({0.6f + k * 0.17f, y + 0.085f, 1.02f}, {0.6f + k * 0.17f, y + 0.085f, 1.28f}, 0.068f,
                      towels[(level + k) % 4], 14);
    }
    for (float s : {0.52f, 1.04f}) shelf.Rod({s, kStageFloor, 1.15f}, {s, 1.55f, 1.15f}, 0.018f, P::Gold);
    RoomKit::AddMesh(scene, root, "TowelShelf", shelf);

    RoomMeshBuilder mirror, glass;
    mirror.Torus({-0.62f, 1.55f, 1.28f}, 0.26f, 0.03f, P::Gold, 36, 8);
    glass.Sphere({-0.62f, 1.55f, 1.3f}, {0.25f, 0.25f, 0.005f}, {0.83f, 0.92f, 0.97f, 1}, 6, 28);
    // The highlight lies at z = 1.29, just in front of the glass, whose front is at 1.295. Further
    // back it would vanish inside the glass.
    glass.Box({-0.68f, 1.6f, 1.29f}, {0.04f, 0.2f, 0.002f}, {0.96f, 0.99f, 1.0f, 1});
    RoomKit::AddMesh(scene, root, "Mirror", mirror);
    RoomKit::AddMesh(scene, root, "Glass", glass, Vec3(0), true);

    RoomMeshBuilder plants;
    RoomDecor::Plant(plants, {-0.85f, kStageFloor, 1.05f}, 2.0f, P::White);
    RoomDecor::Stool(plants, {-0.45f, kStageFloor, 0.85f}, 0.45f, P::Rose, P::Gold);
    RoomKit::AddMesh(scene, root, "Plants", plants);

    RoomMeshBuilder lamps;
    RoomDecor::WallLampGlow(lamps, {0, 2.35f, 1.3f}, 0.09f);
    RoomDecor::WallLampGlow(lamps, {-0.62f, 1.9f, 1.28f}, 0.05f);
    RoomKit::AddMesh(scene, root, "Lamps", lamps, Vec3(0), true);

    root.AddComponent<EmptyRoom>();
    return root;
}
} // namespace atelier
