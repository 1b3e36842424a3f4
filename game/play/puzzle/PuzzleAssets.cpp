/*
 * Builds the puzzle sets in code and registers them with the asset cache. The table in Sets
 * describes each set as flat outlines with a colour, a place in the accessory and a place in the
 * drawer; PieceMesh extrudes them into solid pieces. From the same meshes come three prefabs per
 * set: the target group, the scattered control group and the accessory as worn. Both groups are
 * built in table order, so piece i of one belongs to piece i of the other. Meshes are made on
 * first use and then shared.
 */
#include "game/play/puzzle/PuzzleAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/puzzle/PuzzleView.hpp"
#include "game/presentation/JewelMesh.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace atelier {
namespace {
constexpr float kDepth = 0.012f, kDome = 0.004f;

std::vector<Vec2> Moved(std::vector<Vec2> pts, Vec2 by) {
    for (Vec2& p : pts) p += by;
    return pts;
}
// Five points per corner, 22.5 degrees apart, counter-clockwise from the right side; the straight
// edges arise between one corner's last point and the next one's first. For 0.16 by 0.10 with r =
// 0.02 the first centre is (0.06, 0.03) and the first point (0.08, 0.03). r must not exceed half
// the shorter side, or the corners cross.
std::vector<Vec2> RoundedRect(float w, float h, float r) {
    std::vector<Vec2> out;
    const Vec2 c[4] = {{w / 2 - r, h / 2 - r}, {-w / 2 + r, h / 2 - r}, {-w / 2 + r, -h / 2 + r}, {w / 2 - r, -h / 2 + r}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 4; ++i) {
            const float a = kPi * 0.5f * (static_cast<float>(k) + static_cast<float>(i) / 4);
            out.push_back(c[k] + Vec2(std::cos(a), std::sin(a)) * r);
        }
    return out;
}
// Seventeen points over the top from right to left; the flat base is the closing edge. The shift
// by 0.42 of ry puts the origin near the centre of area: with ry = 0.05 the shape spans y from
// -0.021 to 0.029.
std::vector<Vec2> HalfEllipse(float rx, float ry) {
    std::vector<Vec2> out;
    for (int i = 0; i <= 16; ++i) {
        const float a = kPi * static_cast<float>(i) / 16;
        out.emplace_back(std::cos(a) * rx, std::sin(a) * ry - ry * 0.42f);
    }
    return out;
}
// Three tips with two dips between them. For 0.2 by 0.1 the side tips stand at 0.08, the middle
// one at 0.1 and the dips at 0.04, all then lowered by 0.045 to bring the origin near mid-height.
std::vector<Vec2> CrownTop(float w, float h) {
    return Moved({{-w / 2, 0}, {w / 2, 0}, {w / 2, h * 0.8f}, {w / 4, h * 0.4f}, {0, h}, {-w / 4, h * 0.4f}, {-w / 2, h * 0.8f}},
                 Vec2(0, -h * 0.45f));
}

// A piece's position in its set is its number in the node names and in the mesh list, so
// reordering the table renumbers the pieces.
struct Piece {
    std::vector<Vec2> outline;
    Color color;
    Vec2 at;      // in the assembled accessory
    Vec2 scatter; // in the drawer
    // May be negative: the mint leaf of set 3 has -0.002 and lies under the flower at 0.
    float lift;   // pieces that lie over others stand a little higher
};
struct PuzzleSet {
    std::vector<Piece> pieces;
    // Where the finished accessory sits on its anchor (head decorations point, chest point).
    Vec3 wornAt;
    // In degrees. The faces look at -z, so the worn sets turn about 180 around y to face the other
    // way; 200 or 160 adds a slant of 20.
    Vec3 wornEuler;
    float wornScale;
};

// Built on the first call and constant from then on. The key also decides where the accessory
// goes: 1 to 4 on the head, 1001 on the chest, while 3001 is not worn.
const std::map<int, PuzzleSet>& Sets() {
    static const std::map<int, PuzzleSet> sets = [] {
        const Color pink{0.97f, 0.62f, 0.72f, 1}, rose{0.90f, 0.40f, 0.55f, 1}, gold{0.98f, 0.80f, 0.38f, 1};
        const Color lilac{0.74f, 0.62f, 0.95f, 1}, mint{0.52f, 0.86f, 0.70f, 1}, sky{0.50f, 0.74f, 0.98f, 1};
        const Color ruby{0.92f, 0.26f, 0.38f, 1}, cream{0.99f, 0.95f, 0.86f, 1};
        std::map<int, PuzzleSet> s;
        // A little handbag charm worn as a hair clip.
        s[1] = {{{RoundedRect(0.16f, 0.10f, 0.02f), pink, {0, -0.025f}, {-0.15f, 0.005f}, 0},
                 {HalfEllipse(0.08f, 0.05f), rose, {0, 0.038f}, {0.14f, 0.02f}, 0.002f},
                 {JewelMesh::Ellipse({0.018f, 0.018f}, 16), gold, {0, 0.0f}, {0.0f, -0.03f}, 0.006f}},
                {0.095f, 0.15f, 0.06f}, {0, 200, -18}, 0.4f};
        // A bow hairpin.
        s[2] = {{{JewelMesh::Ellipse({0.055f, 0.035f}, 20), lilac, {-0.052f, 0}, {-0.15f, 0.01f}, 0},
                 {JewelMesh::Ellipse({0.055f, 0.035f}, 20), lilac, {0.052f, 0}, {0.15f, -0.01f}, 0.001f},
                 {JewelMesh::Ellipse({0.022f, 0.026f}, 16), rose, {0, 0}, {0.0f, 0.02f}, 0.005f}},
                {-0.095f, 0.15f, 0.06f}, {0, 160, 20}, 0.4f};
        // A flower ornament.
        s[3] = {{{JewelMesh::Star(0.07f, 0.045f, 6), sky, {0, 0.01f}, {-0.14f, 0.0f}, 0},
                 {JewelMesh::Ellipse({0.05f, 0.022f}, 18), mint, {0.045f, -0.055f}, {0.15f, 0.02f}, -0.002f},
                 {JewelMesh::Ellipse({0.026f, 0.026f}, 16), gold, {0, 0.01f}, {0.02f, -0.03f}, 0.005f}},
                {0.1f, 0.145f, 0.06f}, {0, 200, -12}, 0.4f};
        // A crown.
        s[4] = {{{RoundedRect(0.2f, 0.04f, 0.012f), gold, {0, -0.045f}, {-0.12f, -0.03f}, 0.002f},
                 {CrownTop(0.2f, 0.1f), gold, {0, 0.005f}, {0.1f, 0.02f}, 0},
                 {JewelMesh::Heart(0.035f), ruby, {0, -0.005f}, {-0.16f, 0.04f}, 0.006f}},
                {0, 0.165f, 0.118f}, {-15, 180, 0}, 0.38f};
        // A heart brooch worn on the chest.
        s[1001] = {{{JewelMesh::Heart(0.13f), ruby, {0, 0}, {-0.15f, 0.0f}, 0},
                    {JewelMesh::Star(0.03f, 0.014f), gold, {0.045f, 0.04f}, {0.15f, 0.02f}, 0.005f},
                    {JewelMesh::Ellipse({0.016f, 0.016f}, 14), cream, {-0.035f, -0.02f}, {0.0f, -0.03f}, 0.005f}},
                   {0.05f, -0.02f, 0.01f}, {0, 180, 0}, 0.35f};
        // A keepsake star: made at the table and kept there.
        s[3001] = {{{JewelMesh::Star(0.08f, 0.035f), gold, {0, 0}, {-0.15f, 0.0f}, 0},
                    {JewelMesh::Ellipse({0.02f, 0.02f}, 14), sky, {0, 0.0f}, {0.15f, 0.02f}, 0.005f},
                    {JewelMesh::Ellipse({0.012f, 0.012f}, 12), pink, {0.0f, 0.06f}, {0.0f, -0.03f}, 0.005f}},
                   {0, 0, 0}, {0, 0, 0}, 1.0f};
        return s;
    }();
    return sets;
}

// The colour is built into the mesh, which lets pieces of all colours use one white material. The
// name carries set and index: Puzzle_4_2 is the crown's heart.
std::shared_ptr<Mesh> PieceMesh(int set, std::size_t i, const Piece& p) {
    JewelMesh m;
    m.Extrude(p.outline, kDepth, kDome, p.color);
    return m.Take("Puzzle_" + std::to_string(set) + "_" + std::to_string(i));
}

// Returns the same material on every call, so a change made directly to it shows on everything
// that uses it. Copy it before altering a single piece.
std::shared_ptr<Material> PieceMaterial() {
    static const auto m = [] {
        auto mat = std::make_shared<Material>("Mat_PuzzlePiece", std::string(PuzzleStartShader));
        CharacterMaterials::ApplyToonLook(*mat, {1, 1, 1, 1}, {0.80f, 0.72f, 0.84f, 1});
        mat->SetColor("_SpecColor", {1, 1, 1, 0.5f});
        mat->SetFloat("_Glossiness", 0.8f);
        // Black means no glow; the puzzle state's glow starts from this value and is reset to it.
        mat->SetColor("_Emission", {0, 0, 0, 1});
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> OutlineMaterial() {
    auto m = std::make_shared<Material>("Mat_PuzzleOutline", "Puzzle/OutlineHologram");
    m->SetFloat("_OutlineWidth", 2.5f);
    m->SetColor("_HologramColor", {1, 1, 1, 1});
    m->SetColor("_Color", {1, 1, 1, 0.9f});
    return m;
}

// The laid-out group: flat on the table (the pieces' faces up, their tops away from the player).
const Quat kFlat = glm::angleAxis(kPi * 0.5f, Vec3(1, 0, 0));

// Lays out one set as a flat group, in the drawer's scatter or in assembled form. Needs one mesh
// per piece in table order; a set number that is not in the table makes at() throw.
Node& Group(Scene& scene, Node* parent, const std::string& name, int set, bool scattered,
            const std::vector<std::shared_ptr<Mesh>>& meshes) {
    Node& root = scene.CreateNode(name, parent);
    // The quarter turn around x takes -z to up and +y to +z: a piece at (0.1, 0.02) with lift
    // 0.006 ends up at (0.1, 0.006, 0.02) relative to the parent.
    root.SetLocalRotation(kFlat);
    const PuzzleSet& s = Sets().at(set);
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
        const Piece& p = s.pieces[i];
        Node& n = scene.CreateNode("Piece_" + std::to_string(i), &root);
        const Vec2 at = scattered ? p.scatter : p.at;
        // Up from the board is -z of the group (its faces look at -z before it is laid flat).
        n.SetLocalPosition(Vec3(at, -p.lift));
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(meshes[i]);
        r.SetMaterial(PieceMaterial());
    }
    return root;
}

Node& Show(Scene& scene, Node* parent, int set, const std::vector<std::shared_ptr<Mesh>>& meshes) {
    Node& root = scene.CreateNode("Puzzle_Show_" + std::to_string(set), parent);
    const PuzzleSet& s = Sets().at(set);
    // The placement sits on this inner node because the caller resets the root's position,
    // rotation and scale after creating it.
    Node& worn = scene.CreateNode("Worn", &root);
    worn.SetLocalPosition(s.wornAt);
    worn.SetLocalEulerDegrees(s.wornEuler);
    // Scales places and lifts along with the pieces: at 0.4 the handbag, 0.16 wide on the table,
    // is 0.064 wide when worn.
    worn.SetLocalScale(Vec3(s.wornScale));
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
        Node& n = scene.CreateNode("Piece_" + std::to_string(i), &worn);
        n.SetLocalPosition(Vec3(s.pieces[i].at, -s.pieces[i].lift));
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(meshes[i]);
        r.SetMaterial(PieceMaterial());
    }
    return root;
}
} // namespace

// Ascending, as the map is sorted by key: 1, 2, 3, 4, 1001, 3001.
const std::vector<int>& PuzzleSetNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> n;
        for (const auto& [number, set] : Sets()) n.push_back(number);
        return n;
    }();
    return numbers;
}

void RegisterPuzzleAssets(AssetCache& cache) {
    cache.RegisterBuilt<Prefab>("Puzzle_Base", [] {
        return std::make_shared<Prefab>("Puzzle_Base", [](Scene& s, Node* parent) -> Node& {
            Node& root = s.CreateNode("Puzzle_Base", parent);
            root.AddComponent<PuzzleView>();
            return root;
        });
    });
    cache.RegisterBuilt<Material>("Mat_PuzzleOutline", [] { return OutlineMaterial(); });
    for (const auto& [number, set] : Sets()) {
        // The builders may run after the loop has moved on, so they capture copies of the number
        // and the names.
        const int t = number;
        // One list per set, held jointly by its three prefabs, so target, control and worn pieces
        // use the same meshes.
        auto meshes = std::make_shared<std::vector<std::shared_ptr<Mesh>>>();
        auto make = [t, meshes]() -> const std::vector<std::shared_ptr<Mesh>>& {
            // An empty list means not built yet; the first prefab to be instantiated fills it and
            // the others reuse it.
            if (meshes->empty())
                for (std::size_t i = 0; i < Sets().at(t).pieces.size(); ++i) meshes->push_back(PieceMesh(t, i, Sets().at(t).pieces[i]));
            return *meshes;
        };
        // The set number is the only link between these names and the code that loads them, so a
        // new table entry gets its three prefabs without further changes here.
        const std::string target = "Puzzle_Target_" + std::to_string(t), control = "Puzzle_Control_" + std::to_string(t),
                          show = "Puzzle_Show_" + std::to_string(t);
        cache.RegisterBuilt<Prefab>(target, [target, t, make] {
            return std::make_shared<Prefab>(target, [target, t, make](Scene& s, Node* p) -> Node& { return Group(s, p, target, t, false, make()); });
        });
        cache.RegisterBuilt<Prefab>(control, [control, t, make] {
            return std::make_shared<Prefab>(control, [control, t, make](Scene& s, Node* p) -> Node& { return Group(s, p, control, t, true, make()); });
        });
        cache.RegisterBuilt<Prefab>(show, [show, t, make] {
            return std::make_shared<Prefab>(show, [t, make](Scene& s, Node* p) -> Node& { return Show(s, p, t, make()); });
        });
    }
}
} // namespace atelier
