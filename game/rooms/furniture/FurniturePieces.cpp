/*
 * Builds the furniture pieces, the slot layout they stand in and the sparkle of an upgrade, all
 * from code. A piece is a root node with one mesh node per part; a part is modelled around its own
 * base point and then placed by its node, so it can be moved without touching its shape. Pieces
 * stand on y = 0 with their backs towards +z and their fronts towards -z. Heights are repeated as
 * plain numbers between parts, so a change to a cabinet, seat or table top has to be carried over
 * to whatever rests on it.
 */
#include "game/rooms/furniture/FurniturePieces.hpp"

#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/rooms/RoomDecor.hpp"
#include "game/presentation/RoomKit.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace atelier {
namespace {
using P = RoomKit::Palette;

// A part of a piece: a mesh node whose origin is its base point in the piece.
void Part(Scene& scene, Node& piece, const char* name, const Vec3& base, const std::function<void(RoomMeshBuilder&)>& build,
          bool glow = false) {
    // The build function runs at once and draws in the part's own coordinates; base is applied to
    // the node alone. The glow flag covers the whole mesh, so a glowing detail has to be a part of
    // its own.
    RoomMeshBuilder b;
    build(b);
    RoomKit::AddMesh(scene, piece, name, b, base, glow);
}

// Folded garments piled on a shelf at y: a few soft slabs in turn.
void FoldedStack(RoomMeshBuilder& b, const Vec3& at, int count, int tint) {
    // The tint picks the first colour and the stack goes on from there, wrapping after six. It
    // must not be negative, or the index would be too.
    const Color colours[] = {P::Lilac, P::Blush, P::Mint, P::Sky, P::Cream, P::Rose};
    // Slabs are 0.045 high at a pitch of 0.05 and shift 0.006 left and right in turn. A stack of
    // three ends just under 0.15 above its shelf, so count is limited by the room up to the next
    // board.
    for (int i = 0; i < count; ++i)
        b.RoundedBox(at + Vec3(0.006f * ((i % 2) ? 1.0f : -1.0f), 0.025f + 0.05f * static_cast<float>(i), 0), {0.22f, 0.045f, 0.2f}, 0.02f,
                     colours[(tint + i) % 6], 3);
}

// A shelving unit: side boards, a back, shelves at the given heights.
void Shelving(RoomMeshBuilder& b, float width, float height, float depth, const std::initializer_list<float>& shelves, Color wood) {
    const float hw = width * 0.5f;
    // The boards are set in by half their thickness, so their outer faces lie exactly at the given
    // width.
    for (float s : {-1.0f, 1.0f}) b.Box({s * (hw - 0.02f), height * 0.5f, 0}, {0.04f, height, depth}, wood);
    b.Box({0, height * 0.5f, depth * 0.5f - 0.01f}, {width - 0.04f, height, 0.02f}, MixOpaque(wood, P::Cream, 0.35f));
    // The lid's top is flush with height, so things placed on the unit use height itself as their
    // base.
    b.Box({0, height - 0.02f, 0}, {width + 0.04f, 0.04f, depth + 0.03f}, wood);
    // The plinth ends at y = 0.08 and serves as the lowest shelf, which is why a unit has one more
    // level than the heights passed in.
    b.Box({0, 0.04f, 0}, {width, 0.08f, depth}, MixOpaque(wood, P::Walnut, 0.3f));
    // The heights are the centres of boards 0.03 thick, so things stand 0.015 higher. A shelf at
    // 0.47 carries its load at 0.485.
    for (float y : shelves) b.Box({0, y, 0}, {width - 0.06f, 0.03f, depth - 0.02f}, wood);
}
} // namespace

Node& FurniturePieces::FoldedShelf(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_FoldedShelf");
    Part(scene, root, "Cabinet", Vec3(0), [](RoomMeshBuilder& b) { Shelving(b, 1.05f, 0.95f, 0.38f, {0.47f}, MixOpaque(P::Honey, P::White, 0.25f)); });
    // The base of 0.08 is the top of the plinth. The upper row adds 0.405 to reach 0.485, the top
    // of the shelf at 0.47.
    Part(scene, root, "Clothes", Vec3(0, 0.08f, 0), [](RoomMeshBuilder& b) {
        for (int i = 0; i < 3; ++i) {
            // The lower stacks hold 3, 4 and 3 garments, the upper ones 3, 2 and 3. The even and
            // odd tints give each of the six stacks a different bottom colour.
            FoldedStack(b, {-0.3f + 0.3f * static_cast<float>(i), 0, -0.02f}, 3 + i % 2, i * 2);
            FoldedStack(b, {-0.3f + 0.3f * static_cast<float>(i), 0.405f, -0.02f}, 2 + (i + 1) % 2, i * 2 + 1);
        }
    });
    Part(scene, root, "Vase", Vec3(0.3f, 0.95f, 0), [](RoomMeshBuilder& b) {
        b.Lathe(Vec3(0), {{0, 0}, {0.06f, 0}, {0.08f, 0.1f}, {0.04f, 0.2f}, {0.05f, 0.24f}, {0, 0.24f}}, P::Rose, 20);
        b.Sphere({0, 0.3f, 0}, Vec3(0.07f), P::Blush, 6, 10);
    });
    return root;
}

Node& FurniturePieces::TallShelf(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_TallShelf");
    Part(scene, root, "Frame", Vec3(0), [](RoomMeshBuilder& b) { Shelving(b, 1.15f, 1.95f, 0.4f, {0.5f, 0.95f, 1.4f}, P::White); });
    Part(scene, root, "Clothes", Vec3(0, 0.08f, 0), [](RoomMeshBuilder& b) {
        // Heights above the plinth: zero for the plinth itself, then each shelf's height plus
        // 0.015 minus 0.08. The shelf at 0.95 gives 0.885. They have to follow the list passed to
        // Shelving above.
        const float levels[] = {0, 0.435f, 0.885f, 1.335f};
        for (int l = 0; l < 4; ++l)
            for (int i = 0; i < 3; ++i) FoldedStack(b, {-0.33f + 0.33f * static_cast<float>(i), levels[l], -0.02f}, 2 + (i + l) % 3, i + l * 3);
    });
    Part(scene, root, "HatBoxes", Vec3(0, 1.95f, 0), [](RoomMeshBuilder& b) {
        b.Cylinder({-0.28f, 0, 0}, 0.15f, 0.2f, P::Blush, 20);
        b.Cylinder({-0.28f, 0.2f, 0}, 0.16f, 0.03f, P::Rose, 20);
        b.Cylinder({0.2f, 0, 0}, 0.12f, 0.16f, P::Mint, 20);
        b.Cylinder({0.2f, 0.16f, 0}, 0.13f, 0.03f, P::Leaf, 20);
    });
    return root;
}

Node& FurniturePieces::DressRack(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_DressRack");
    Part(scene, root, "Rail", Vec3(0), [](RoomMeshBuilder& b) { RoomDecor::ClothesRail(b, Vec3(0), 0.85f, 1.45f); });
    Part(scene, root, "Shoes", Vec3(0, 0, -0.05f), [](RoomMeshBuilder& b) {
        const Color shoes[] = {P::Rose, P::Plum, P::Gold};
        for (int i = 0; i < 3; ++i) {
            const float x = -0.25f + 0.25f * static_cast<float>(i);
            // The two shoes of a pair are 0.06 wide and 0.08 apart, which leaves 0.02 between
            // them.
            for (float s : {-0.04f, 0.04f}) b.RoundedBox({x + s, 0.03f, 0}, {0.06f, 0.06f, 0.15f}, 0.025f, shoes[i], 3);
        }
    });
    return root;
}

Node& FurniturePieces::Plant(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_Plant");
    Part(scene, root, "Plant", Vec3(0), [](RoomMeshBuilder& b) { RoomDecor::Plant(b, Vec3(0), 1.7f, P::Rose); });
    Part(scene, root, "Saucer", Vec3(0), [](RoomMeshBuilder& b) { b.Cylinder(Vec3(0), 0.2f, 0.025f, P::White, 24); });
    return root;
}

Node& FurniturePieces::BigPlant(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_BigPlant");
    Part(scene, root, "Plant", Vec3(0), [](RoomMeshBuilder& b) { RoomDecor::Plant(b, Vec3(0), 2.7f, P::Mint); });
    Part(scene, root, "Stand", Vec3(0), [](RoomMeshBuilder& b) { b.Cylinder(Vec3(0), 0.3f, 0.04f, P::Gold, 28); });
    return root;
}

Node& FurniturePieces::Rug(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_Rug");
    // The rug is raised slightly so that it does not share a plane with the floor and flicker
    // against it.
    Part(scene, root, "Rug", Vec3(0), [](RoomMeshBuilder& b) { RoomDecor::Rug(b, {0, 0.004f, 0}, 0.5f, MixOpaque(P::Blush, P::Cream, 0.4f), P::Rose); });
    Part(scene, root, "Basket", Vec3(0.28f, 0.01f, -0.05f), [](RoomMeshBuilder& b) {
        // The profile climbs the outside, crosses the rim at 0.14 and comes down the inside to a
        // bottom at 0.02, which makes an open vessel with a real wall.
        b.Lathe(Vec3(0), {{0, 0}, {0.1f, 0}, {0.12f, 0.14f}, {0.11f, 0.14f}, {0.09f, 0.02f}, {0, 0.02f}}, P::Honey, 20);
        b.Sphere({0, 0.15f, 0}, {0.08f, 0.04f, 0.08f}, P::Sky, 6, 10);
    });
    return root;
}

Node& FurniturePieces::FloorLamp(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_FloorLamp");
    Part(scene, root, "Stand", Vec3(0), [](RoomMeshBuilder& b) {
        b.Lathe(Vec3(0), {{0, 0}, {0.17f, 0}, {0.17f, 0.03f}, {0.05f, 0.06f}, {0, 0.06f}}, P::Gold, 24);
        b.Rod({0, 0.05f, 0}, {0, 1.5f, 0}, 0.016f, P::Gold, 8);
    });
    Part(scene, root, "Shade", Vec3(0, 1.38f, 0), [](RoomMeshBuilder& b) {
        // This outline never reaches radius 0, so the shade stays open at top and bottom, with an
        // outer and an inner skin.
        b.Lathe(Vec3(0), {{0.24f, 0}, {0.15f, 0.3f}, {0.14f, 0.3f}, {0.23f, 0.0f}}, P::Blush, 28);
    });
    // The bulb reaches from y = 1.41 to 1.55 and so encloses the end of the pole at 1.5. It is a
    // separate part because it alone glows.
    Part(scene, root, "Bulb", Vec3(0, 1.42f, 0), [](RoomMeshBuilder& b) { b.Sphere({0, 0.06f, 0}, Vec3(0.07f), {1.0f, 0.95f, 0.8f, 1}, 6, 12); },
         true);
    return root;
}

Node& FurniturePieces::Mirror(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_Mirror");
    // StandingMirror fills two builders in one call, which Part cannot offer, so the meshes are
    // added directly. The glass needs its own for the glow flag.
    RoomMeshBuilder frame, glass;
    RoomDecor::StandingMirror(frame, glass, Vec3(0), 1.7f, 0.7f, P::White);
    RoomKit::AddMesh(scene, root, "Frame", frame);
    RoomKit::AddMesh(scene, root, "Glass", glass, Vec3(0), true);
    return root;
}

Node& FurniturePieces::GoldMirror(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_GoldMirror");
    // A three-way fitting mirror: a tall centre and two wings turned towards the customer.
    const struct { const char* frame; const char* glass; float x, yaw, height, width; } wings[] = {
        {"Centre", "CentreGlass", 0, 0, 1.95f, 0.72f}, {"LeftWing", "LeftGlass", -0.6f, 28, 1.7f, 0.5f}, {"RightWing", "RightGlass", 0.6f, -28, 1.7f, 0.5f}};
    // Each mirror is modelled at the origin and then moved and turned by its nodes, so a wing
    // turns about its own foot. Frame and glass are siblings here, not parent and child: both need
    // the same position and yaw, or the glass leaves its frame.
    for (const auto& w : wings) {
        RoomMeshBuilder frame, glass;
        RoomDecor::StandingMirror(frame, glass, Vec3(0), w.height, w.width, P::Gold);
        Node& f = RoomKit::AddMesh(scene, root, w.frame, frame, {w.x, 0, 0});
        f.SetLocalEulerDegrees({0, w.yaw, 0});
        Node& g = RoomKit::AddMesh(scene, root, w.glass, glass, {w.x, 0, 0}, true);
        g.SetLocalEulerDegrees({0, w.yaw, 0});
    }
    return root;
}

Node& FurniturePieces::Pouf(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_Pouf");
    Part(scene, root, "Pouf", Vec3(0), [](RoomMeshBuilder& b) {
        // The body starts at 0.02 while the feet reach 0.03, so the two overlap and no gap shows.
        b.Lathe(Vec3(0), {{0, 0.02f}, {0.26f, 0.02f}, {0.3f, 0.12f}, {0.29f, 0.26f}, {0.22f, 0.32f}, {0, 0.33f}}, P::Lilac, 32);
        b.Sphere({0, 0.33f, 0}, Vec3(0.03f), P::Plum, 6, 10);
    });
    Part(scene, root, "Feet", Vec3(0), [](RoomMeshBuilder& b) {
        for (int i = 0; i < 4; ++i) {
            // The feet stand at 45, 135, 225 and 315 degrees on a circle of 0.2, that is at about
            // 0.14 to either side in x and z.
            const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
            b.Cylinder({0.2f * std::cos(a), 0, 0.2f * std::sin(a)}, 0.03f, 0.03f, P::Gold, 10);
        }
    });
    return root;
}

Node& FurniturePieces::Mannequin(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_Mannequin");
    Part(scene, root, "Stand", Vec3(0), [](RoomMeshBuilder& b) {
        b.Lathe(Vec3(0), {{0, 0}, {0.2f, 0}, {0.2f, 0.03f}, {0.04f, 0.05f}, {0, 0.05f}}, P::Walnut, 24);
        // The pole ends at 0.9, which is 0.05 inside the form that starts at 0.85.
        b.Rod({0, 0.04f, 0}, {0, 0.9f, 0}, 0.018f, P::Gold, 8);
    });
    Part(scene, root, "Form", Vec3(0, 0.85f, 0), [](RoomMeshBuilder& b) {
        // A dress form: hips, waist, bust and shoulders, flattened front to back.
        b.SetTransform(glm::scale(Mat4(1), Vec3(1, 1, 0.72f)));
        b.Lathe(Vec3(0), {{0, 0}, {0.17f, 0.02f}, {0.19f, 0.14f}, {0.13f, 0.32f}, {0.18f, 0.5f}, {0.17f, 0.6f}, {0.06f, 0.66f}, {0, 0.67f}},
                MixOpaque(P::Cream, P::Blush, 0.3f), 28);
        // Without the reset the flattening would also apply to the knob, which should stay round.
        b.ResetTransform();
        b.Sphere({0, 0.72f, 0}, Vec3(0.04f), P::Walnut, 6, 10);
    });
    // The dress hangs from a lower base than the form, but their waists meet: 0.3 + 0.87 and 0.85
    // + 0.32 both give 1.17. If either base moves, the other profile has to follow.
    Part(scene, root, "Dress", Vec3(0, 0.3f, 0), [](RoomMeshBuilder& b) {
        b.SetTransform(glm::scale(Mat4(1), Vec3(1, 1, 0.8f)));
        b.Lathe(Vec3(0), {{0.33f, 0}, {0.3f, 0.08f}, {0.2f, 0.55f}, {0.14f, 0.87f}, {0.19f, 1.05f}, {0.185f, 1.15f}, {0.15f, 1.17f}}, P::Rose, 32);
        b.ResetTransform();
        // The belt sits at the height of the waist point in the profile above. It comes after the
        // reset, so it is a true circle and is not squeezed like the dress.
        b.Torus({0, 0.87f, 0}, 0.145f, 0.02f, P::Gold, 24, 6);
    });
    return root;
}

namespace {
// The legs end at 0.2, where the seat block begins, and the block ends at 0.4, the base height the
// cushion parts use. The arms reach 0.01 beyond the width on each side and 0.13 inwards, which
// sets the space left for the cushions.
void SofaFrame(RoomMeshBuilder& b, float width, Color fabric, Color legs) {
    const float hw = width * 0.5f;
    b.RoundedBox({0, 0.3f, 0.02f}, {width, 0.2f, 0.62f}, 0.06f, fabric);
    b.RoundedBox({0, 0.62f, 0.26f}, {width, 0.5f, 0.16f}, 0.07f, fabric);
    for (float s : {-1.0f, 1.0f}) b.RoundedBox({s * (hw - 0.06f), 0.47f, 0.0f}, {0.14f, 0.36f, 0.66f}, 0.06f, MixOpaque(fabric, P::White, 0.15f));
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) b.Cylinder({sx * (hw - 0.1f), 0, sz * 0.24f}, 0.025f, 0.2f, legs, 10);
}

// Works in the coordinates of a part based on the seat top and needs the same width as the frame.
// pillows must hold at least pillowCount colours; it is read only during the call.
void SofaCushions(RoomMeshBuilder& b, float width, int count, Color seat, const Color* pillows, int pillowCount) {
    // The 0.3 covers both arms and leaves 0.02 of play at each.
    const float inner = width - 0.3f;
    for (int i = 0; i < count; ++i) {
        // The seat is cut into equal shares with a cushion at the centre of each. For a width of
        // 1.3 and two cushions, inner is 1.0, so they lie at x = -0.25 and 0.25 and are 0.48 wide.
        const float x = -inner * 0.5f + inner * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        b.RoundedBox({x, 0.05f, -0.04f}, {inner / static_cast<float>(count) - 0.02f, 0.1f, 0.5f}, 0.05f, seat);
    }
    for (int i = 0; i < pillowCount; ++i) {
        // The pillows are spread evenly over the middle 70 percent, the first and last at its
        // ends: two on an inner width of 1.0 stand at -0.35 and 0.35. The max avoids a division by
        // zero for a single pillow, which then takes the left end.
        const float x = -inner * 0.35f + inner * 0.7f * static_cast<float>(i) / static_cast<float>(std::max(1, pillowCount - 1));
        b.RoundedBox({x, 0.26f, 0.14f}, {0.3f, 0.28f, 0.1f}, 0.08f, pillows[i]);
    }
}
} // namespace

Node& FurniturePieces::Sofa(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_Sofa");
    Part(scene, root, "Frame", Vec3(0), [](RoomMeshBuilder& b) { SofaFrame(b, 1.3f, P::Sky, P::Walnut); });
    Part(scene, root, "Cushions", Vec3(0, 0.4f, 0), [](RoomMeshBuilder& b) {
        const Color pillows[] = {P::Blush, P::Cream};
        SofaCushions(b, 1.3f, 2, MixOpaque(P::Sky, P::White, 0.3f), pillows, 2);
    });
    return root;
}

Node& FurniturePieces::GrandSofa(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_GrandSofa");
    Part(scene, root, "Frame", Vec3(0), [](RoomMeshBuilder& b) {
        SofaFrame(b, 1.6f, P::Rose, P::Gold);
        // A scalloped back crest.
        for (int i = 0; i < 5; ++i) b.Sphere({-0.6f + 0.3f * static_cast<float>(i), 0.88f, 0.26f}, {0.16f, 0.1f, 0.08f}, P::Rose, 6, 12);
    });
    Part(scene, root, "Cushions", Vec3(0, 0.4f, 0), [](RoomMeshBuilder& b) {
        const Color pillows[] = {P::Gold, P::Cream, P::Lilac};
        SofaCushions(b, 1.6f, 3, MixOpaque(P::Rose, P::Blush, 0.6f), pillows, 3);
    });
    Part(scene, root, "Throw", Vec3(0.55f, 0.42f, -0.05f), [](RoomMeshBuilder& b) {
        b.RoundedBox({0, 0.02f, 0}, {0.2f, 0.04f, 0.56f}, 0.02f, P::Cream, 3);
        // The hanging end overlaps the front edge of the flat part so the cloth looks continuous,
        // and it stops at y = 0.1, clear of the floor.
        b.RoundedBox({0, -0.15f, -0.29f}, {0.2f, 0.34f, 0.03f}, 0.02f, P::Cream, 3);
    });
    return root;
}

Node& FurniturePieces::SideTable(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_SideTable");
    Part(scene, root, "Table", Vec3(0), [](RoomMeshBuilder& b) {
        // Foot, stem and top are one outline. It ends at 0.56, the base height of the lamp and the
        // books.
        b.Lathe(Vec3(0), {{0, 0}, {0.16f, 0}, {0.16f, 0.03f}, {0.04f, 0.05f}, {0.03f, 0.5f}, {0.26f, 0.52f}, {0.26f, 0.56f}, {0, 0.56f}},
                P::White, 28);
    });
    Part(scene, root, "Lamp", Vec3(0.06f, 0.56f, 0.04f), [](RoomMeshBuilder& b) {
        b.Lathe(Vec3(0), {{0, 0}, {0.08f, 0}, {0.1f, 0.1f}, {0.06f, 0.2f}, {0.02f, 0.22f}, {0.015f, 0.3f}, {0, 0.3f}}, P::Mint, 20);
        // The shade starts at 0.26, below the tip of the stem at 0.3, so it does not seem to
        // float. Like the floor lamp's, it is open at both ends.
        b.Lathe({0, 0.26f, 0}, {{0.16f, 0}, {0.1f, 0.18f}, {0.09f, 0.18f}, {0.15f, 0.0f}}, P::Cream, 24);
    });
    Part(scene, root, "Books", Vec3(-0.12f, 0.56f, -0.08f), [](RoomMeshBuilder& b) {
        b.Box({0, 0.02f, 0}, {0.16f, 0.04f, 0.12f}, P::Lilac);
        // The upper book's underside is at 0.055 - 0.015 = 0.04, the top of the lower one.
        b.Box({0.01f, 0.055f, 0}, {0.14f, 0.03f, 0.11f}, P::Rose);
    });
    return root;
}

// Creates empty points only, with no meshes. The group names and slot numbers are how a place is
// told apart, so the order of the slots array matters: changing it moves furniture to other
// places.
Node& FurniturePieces::Base(Scene& scene, Node* parent) {
    Node& root = RoomKit::AddRoot(scene, parent, "Furniture_Base");
    // The middle group stands against the back wall behind her spot; the side groups stand a metre
    // in front of the slanted side walls, backs to the wall, between the doorways and the back
    // corners, where the furniture camera sees them when it turns to either side.
    const struct { const char* name; Vec3 position; float yaw; } groups[] = {
        {"Left", {-2.95f, 0, 1.12f}, -58}, {"Middle", {0, 0, 2.35f}, 0}, {"Right", {2.95f, 0, 1.12f}, 58}};
    // Slots of a group: left, right, back, front.
    const Vec3 slots[] = {{-0.75f, 0, 0.2f}, {0.75f, 0, 0.2f}, {0, 0, 0.55f}, {0, 0, -0.45f}};
    for (const auto& g : groups) {
        // The slots are children of the turned group, so their offsets turn with it and +z stays
        // the side of the wall. In the unturned middle group, Slot_2 ends up at z = 2.35 + 0.55 =
        // 2.9.
        Node& group = RoomKit::AddPoint(scene, root, g.name, g.position, {0, g.yaw, 0});
        for (int i = 0; i < 4; ++i) RoomKit::AddPoint(scene, group, "Slot_" + std::to_string(i), slots[i]);
    }
    return root;
}

// A single puff that does not repeat: the steady rate is zero and one burst of 44 particles at
// time 0 supplies them all, well below the limit of 80.
Node& FurniturePieces::UpgradeEffect(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Effect_Upgrade", parent);
    auto& ps = root.AddComponent<ParticleSystem>(std::uint64_t{59});
    ParticleMainModule& main = ps.Main();
    main.duration = 0.6f;
    main.looping = false;
    // Lifetimes of up to 0.9 exceed the duration of 0.6, so particles can still be visible after
    // the emission period has ended. Whoever removes the node has to allow for the longer time.
    main.startLifetime = ParticleFloat::Between(0.5f, 0.9f);
    main.startSpeed = ParticleFloat::Between(0.8f, 1.6f);
    main.startSize = ParticleFloat::Between(0.08f, 0.15f);
    main.startRotation = ParticleFloat::Between(0, 360);
    main.rotationSpeed = ParticleFloat::Between(-240, 240);
    main.startColor = ParticleColor::Between(Color(1.0f, 0.97f, 0.85f, 1), Color(1.0f, 0.8f, 0.4f, 1));
    main.simulationSpace = ParticleSimulationSpace::World;
    main.maxParticles = 80;
    ps.SetEmissionRate(0);
    ps.Emission().bursts.push_back(ParticleBurst{0.0f, 44, 1});
    ps.Shape().type = ParticleShapeType::Sphere;
    ps.Shape().radius = 0.15f;
    ps.ColorOverLifetime().enabled = true;
    // Both ends are white and only alpha falls from 1 to 0, so the particles fade out without a
    // change of hue.
    ps.ColorOverLifetime().start = Color(1, 1, 1, 1);
    ps.ColorOverLifetime().end = Color(1, 1, 1, 0);
    ps.SizeOverLifetime().enabled = true;
    ps.SizeOverLifetime().start = 1.0f;
    ps.SizeOverLifetime().end = 0.1f;
    root.AddComponent<ParticleRenderer>();
    return root;
}
} // namespace atelier
