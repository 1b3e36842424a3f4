#include "game/play/necklace/NecklaceAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/necklace/MakeNecklaceView.hpp"
#include "game/presentation/JewelMesh.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/RoomKit.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"

#include <cmath>
#include <map>
#include <string>

namespace atelier {
namespace {
using P = RoomKit::Palette;
// The rope as laid out on the stand; the gems are sized to sit one per link.
constexpr int kLinks = 26;
constexpr float kLinkLength = 0.021f;
constexpr float kEndGap = 0.3f;
// Gems are made at this radius; the builder scales every gem by 1.2 when it pours them out.
constexpr float kGemRadius = 0.0088f;
constexpr Color kGold{0.95f, 0.78f, 0.40f, 1};

std::shared_ptr<Material> GemMaterial(const std::string& name, float gloss, float spec, Color rim) {
    auto m = std::make_shared<Material>(name);
    CharacterMaterials::ApplyToonLook(*m, {1, 1, 1, 1}, {0.78f, 0.72f, 0.84f, 1});
    m->SetColor("_SpecColor", {1, 1, 1, spec});
    m->SetFloat("_Glossiness", gloss);
    m->SetColor("_RimColor", rim);
    return m;
}

const std::shared_ptr<Material>& PearlMaterial() {
    static const auto m = GemMaterial("Mat_Pearl", 0.75f, 0.7f, {1.0f, 0.92f, 0.96f, 0.45f});
    return m;
}
const std::shared_ptr<Material>& StoneMaterial() {
    static const auto m = GemMaterial("Mat_Gem", 0.9f, 1.0f, {1, 1, 1, 0.3f});
    return m;
}
const std::shared_ptr<Material>& GoldMaterial() {
    static const auto m = GemMaterial("Mat_NecklaceGold", 0.7f, 0.8f, {1.0f, 0.95f, 0.7f, 0.25f});
    return m;
}

enum class Cut { Pearl, Stone, Heart, Star, Bar, Tube };
struct Gem {
    Cut cut;
    Color color;
    int length;
};

const std::map<int, Gem>& Gems() {
    static const std::map<int, Gem> gems{
        {1, {Cut::Pearl, {0.98f, 0.96f, 0.93f, 1}, 1}},  // white pearl
        {2, {Cut::Pearl, {0.98f, 0.78f, 0.84f, 1}, 1}},  // pink pearl
        {3, {Cut::Stone, {0.45f, 0.70f, 0.98f, 1}, 1}},  // sky-blue stone
        {4, {Cut::Heart, {0.95f, 0.33f, 0.45f, 1}, 1}},  // ruby heart
        {5, {Cut::Star, {0.98f, 0.82f, 0.35f, 1}, 1}},   // golden star
        {6, {Cut::Stone, {0.50f, 0.88f, 0.70f, 1}, 1}},  // mint stone
        {7, {Cut::Pearl, {0.80f, 0.72f, 0.95f, 1}, 1}},  // lilac pearl
        {8, {Cut::Heart, {0.78f, 0.62f, 0.95f, 1}, 1}},  // amethyst heart
        {901, {Cut::Bar, {0.72f, 0.90f, 1.00f, 1}, 3}},  // long crystal
        {902, {Cut::Tube, {0.96f, 0.80f, 0.45f, 1}, 3}}, // long gold tube
    };
    return gems;
}

// The gem's model in the frame of its first child: the thread runs along the gem's y; the 900s are
// made short along the child's z, which lies on the thread, and stretched five times when loaded.
std::shared_ptr<Mesh> GemMesh(int number, const Gem& g) {
    const float r = kGemRadius;
    if (g.cut == Cut::Pearl) {
        RoomMeshBuilder b;
        b.Sphere(Vec3(0), Vec3(r), g.color, 8, 14);
        return b.Take("Pearl_" + std::to_string(number));
    }
    JewelMesh m;
    switch (g.cut) {
    case Cut::Stone:
        // Table facing the player (-z).
        m.SetTransform(glm::rotate(Mat4(1), -kPi * 0.5f, Vec3(1, 0, 0)));
        m.CutStone(r * 1.05f, r * 0.45f, r * 0.55f, r * 0.85f, 8, g.color);
        break;
    case Cut::Heart: m.Extrude(JewelMesh::Heart(r * 2.3f), r * 0.7f, r * 0.35f, g.color); break;
    case Cut::Star: m.Extrude(JewelMesh::Star(r * 1.25f, r * 0.55f), r * 0.6f, r * 0.35f, g.color); break;
    case Cut::Bar:
        // Along z: a six-sided crystal, pointed at both ends.
        m.SetTransform(glm::rotate(Mat4(1), kPi * 0.5f, Vec3(1, 0, 0)));
        m.CutStone(r * 0.8f, 0.005f, r * 0.3f, 0.005f, 6, g.color);
        break;
    case Cut::Tube: {
        RoomMeshBuilder b;
        b.Rod(Vec3(0, 0, -0.005f), Vec3(0, 0, 0.005f), r * 0.55f, g.color, 12);
        b.Torus(Vec3(0, 0, -0.005f), r * 0.55f, r * 0.12f, g.color, 14, 6);
        b.Torus(Vec3(0, 0, 0.005f), r * 0.55f, r * 0.12f, g.color, 14, 6);
        return b.Take("Pearl_" + std::to_string(number));
    }
    default: break;
    }
    return m.Take("Pearl_" + std::to_string(number));
}

Node& BuildGem(Scene& scene, Node* parent, int number, const Gem& g, const std::shared_ptr<Mesh>& mesh) {
    Node& root = scene.CreateNode("Pearl_" + std::to_string(number), parent);
    root.AddComponent<PearlShape>(g.length);
    Node& model = scene.CreateNode("Model", &root);
    if (g.cut == Cut::Bar || g.cut == Cut::Tube) {
        // The child's z lies on the thread; the gem sits on its first link and reaches down the
        // rope over the others, so its middle is moved that way.
        model.SetLocalRotation(glm::angleAxis(-kPi * 0.5f, Vec3(1, 0, 0)));
        model.SetLocalPosition(Vec3(0, -0.5f * static_cast<float>(g.length - 1) * kLinkLength / 1.2f, 0));
    }
    auto& r = model.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.SetMaterial(g.cut == Cut::Pearl ? PearlMaterial() : g.cut == Cut::Tube ? GoldMaterial() : StoneMaterial());
    return root;
}

std::shared_ptr<Mesh> CordMesh() {
    static const auto mesh = [] {
        RoomMeshBuilder b;
        // Along the link's y, a little longer than a link so the cord never shows a gap where it bends.
        b.Rod(Vec3(0, -kLinkLength * 0.6f, 0), Vec3(0, kLinkLength * 0.6f, 0), 0.0024f, kGold, 8);
        return b.Take("Necklace_Cord");
    }();
    return mesh;
}

Node& BuildRope(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Rope", parent);
    Node& start = RoomKit::AddPoint(scene, root, "startPoint", {-kEndGap * 0.5f, 0, 0});
    Node& end = RoomKit::AddPoint(scene, root, "endPoint", {kEndGap * 0.5f, 0, 0});
    Node& ropeParent = RoomKit::AddPoint(scene, root, "ropeParent", Vec3(0));

    // The clasps at the two ends.
    for (Node* tip : {&start, &end}) {
        RoomMeshBuilder clasp;
        clasp.Sphere(Vec3(0), Vec3(0.0042f), kGold, 6, 10);
        clasp.Torus(Vec3(0, 0.006f, 0), 0.0035f, 0.0009f, kGold, 12, 5);
        RoomKit::AddMesh(scene, *tip, "Clasp", clasp).GetComponent<MeshRenderer>()->SetMaterial(GoldMaterial());
    }
    // The display stand the cord hangs from: a brass bar on two posts down to the table top.
    RoomMeshBuilder stand;
    const float drop = 0.34f, half = kEndGap * 0.5f + 0.02f;
    stand.Rod({-half, 0.009f, 0.004f}, {half, 0.009f, 0.004f}, 0.0035f, kGold, 10);
    for (float sx : {-1.0f, 1.0f}) {
        stand.Sphere({sx * half, 0.009f, 0.004f}, Vec3(0.006f), kGold, 6, 10);
        stand.Rod({sx * half, 0.009f, 0.004f}, {sx * half, -drop, 0.004f}, 0.003f, kGold, 10);
        stand.Lathe({sx * half, -drop, 0.004f}, {{0, 0}, {0.03f, 0}, {0.028f, 0.008f}, {0.006f, 0.014f}, {0, 0.014f}}, kGold, 18);
    }
    for (float sx : {-1.0f, 1.0f}) stand.Rod({sx * kEndGap * 0.5f, 0.009f, 0.004f}, {sx * kEndGap * 0.5f, 0, 0}, 0.0012f, kGold, 6);
    RoomKit::AddMesh(scene, root, "Stand", stand).GetComponent<MeshRenderer>()->SetMaterial(GoldMaterial());

    MakeNecklaceView::Authored a;
    a.startPoint = &start;
    a.endPoint = &end;
    a.ropeParent = &ropeParent;
    a.linkCount = kLinks;
    a.linkLength = kLinkLength;
    a.linkRadius = 0.009f;
    a.linkMass = 0.1f;
    a.dressLink = [](Node& link, int) {
        auto& r = link.AddComponent<MeshRenderer>();
        r.SetMesh(CordMesh());
        r.SetMaterial(GoldMaterial());
        r.SetCastShadows(false);
    };
    root.AddComponent<MakeNecklaceView>(a);
    return root;
}

// The chain behind her neck, in the frame of her chest point: an arc round the neck from one side
// of the throat to the other, where the threaded cord's clasps meet it.
Node& BuildNecklaceBack(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Necklace_Back", parent);
    RoomMeshBuilder b;
    const Vec3 neck(0, 0.075f, -0.06f);
    const float radius = 0.078f;
    constexpr int kSteps = 18;
    // From one side of the throat round the back to the other (240 degrees).
    const float from = -kPi * 0.14f, to = kPi * 1.14f;
    Vec3 prev{};
    for (int i = 0; i <= kSteps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / kSteps;
        const Vec3 p = neck + Vec3(std::cos(a) * radius, 0.004f * std::sin(a), -std::sin(a) * radius);
        if (i > 0) b.Rod(prev, p, 0.0016f, kGold, 6);
        prev = p;
    }
    RoomKit::AddMesh(scene, root, "Chain", b).GetComponent<MeshRenderer>()->SetMaterial(GoldMaterial());
    return root;
}
} // namespace

const std::vector<int>& NecklaceGemNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> n;
        for (const auto& [number, gem] : Gems()) n.push_back(number);
        return n;
    }();
    return numbers;
}

void RegisterNecklaceAssets(AssetCache& cache) {
    cache.RegisterBuilt<Prefab>("Rope", [] { return std::make_shared<Prefab>("Rope", BuildRope); });
    cache.RegisterBuilt<Prefab>("Necklace_Back", [] { return std::make_shared<Prefab>("Necklace_Back", BuildNecklaceBack); });
    for (const auto& [number, gem] : Gems()) {
        const std::string name = "Pearl_" + std::to_string(number);
        const int n = number;
        const Gem g = gem;
        cache.RegisterBuilt<Prefab>(name, [name, n, g] {
            auto mesh = GemMesh(n, g);
            return std::make_shared<Prefab>(name, [n, g, mesh](Scene& s, Node* parent) -> Node& { return BuildGem(s, parent, n, g, mesh); });
        });
    }
}
} // namespace atelier
