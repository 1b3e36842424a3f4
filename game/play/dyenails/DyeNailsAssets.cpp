#include "game/play/dyenails/DyeNailsAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/dyenails/DyeNailsView.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/tools/ToolMeshKit.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace atelier {
namespace {
using K = ToolMeshKit;

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

Color Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

Color Scale(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

void Put(Texture& t, int x, int y, Color c) {
    std::uint8_t* p = t.PixelAt(x, y);
    p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[3] = 255;
}

float Noise(int x, int y, std::uint32_t seed) { return (Hash(static_cast<std::uint32_t>(x * 7919 + y * 104729) ^ seed) & 0xFFFF) / 65535.0f; }

// Old polish, grown out and chipped: the colour stops short of the cuticle and of the overgrown
// free edge, with bare patches bitten out of it.
std::shared_ptr<Texture> ChippedPolish() {
    auto t = std::make_shared<Texture>("Tex_NailChipped", 64, 96);
    const Color polish = Hex(0xB0405E), bare = Hex(0xF3D9CF), tip = Hex(0xFBF1E6);
    for (int y = 0; y < t->Height(); ++y)
        for (int x = 0; x < t->Width(); ++x) {
            const float u = (x + 0.5f) / t->Width(), v = (y + 0.5f) / t->Height();
            // v runs from the free edge (0) to the cuticle (1).
            const float wobble = 0.03f * std::sin(u * 19.0f) + 0.02f * std::sin(u * 41.0f + 1.3f);
            Color c = polish;
            if (v < 0.24f + wobble) c = tip;                 // the overgrown, yellowed free edge
            else if (v > 0.80f + wobble * 1.5f) c = bare;    // grown out at the cuticle
            // Chips: a few round bites along the edges of the polish and in it.
            for (int i = 0; i < 7; ++i) {
                const float cx = (Hash(101 + i) % 1000) / 1000.0f, cy = 0.28f + (Hash(211 + i) % 1000) / 1000.0f * 0.5f;
                const float r = 0.05f + (Hash(307 + i) % 1000) / 1000.0f * 0.06f;
                const float dx = (u - cx) * 1.4f, dy = v - cy;
                if (dx * dx + dy * dy < r * r) c = bare;
            }
            const float grain = (Noise(x, y, 17) - 0.5f) * 0.06f;
            Put(*t, x, y, Scale(c, 1.0f + grain));
        }
    t->SetWrap(TextureWrap::Clamp);
    return t;
}

// A glitter polish: the colour strewn with sparkles of a lighter tone.
std::shared_ptr<Texture> Glitter(int number, Color base) {
    auto t = std::make_shared<Texture>(fmt::format("Tex_NailGlitter_{}", number), 64, 64);
    const Color light = Mix(base, Color(1, 1, 1, 1), 0.65f), dark = Scale(base, 0.82f);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float n = Noise(x, y, static_cast<std::uint32_t>(number) * 31u);
            Put(*t, x, y, n > 0.93f ? light : n < 0.08f ? dark : base);
        }
    t->SetWrap(TextureWrap::Repeat);
    return t;
}

// A French tip: the free edge white over a sheer pink.
std::shared_ptr<Texture> FrenchTip(int number, Color base) {
    auto t = std::make_shared<Texture>(fmt::format("Tex_NailFrench_{}", number), 32, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            const float u = (x + 0.5f) / 32.0f, v = (y + 0.5f) / 64.0f;
            const float smile = 0.26f + 0.08f * (1.0f - (2 * u - 1) * (2 * u - 1));
            Put(*t, x, y, v < smile ? Color(0.99f, 0.98f, 0.96f, 1) : base);
        }
    return t;
}

std::shared_ptr<Material> Glossy(std::string name, Color color, Color shadow, float gloss) {
    auto m = std::make_shared<Material>(std::move(name));
    CharacterMaterials::ApplyToonLook(*m, color, shadow);
    m->SetColor("_SpecColor", {1, 1, 1, 0.85f});
    m->SetFloat("_Glossiness", gloss);
    m->SetFloat("_SpecSmooth", 0.25f);
    m->SetColor("_RimColor", {1, 1, 1, 0.18f});
    return m;
}

std::shared_ptr<Material> Polish(int number) {
    const Color c = DyeNailsAssets::PolishColor(number);
    auto m = Glossy(DyeNailsAssets::PolishPrefix + std::to_string(number), c, Scale(c, 0.72f), 0.82f);
    // Every third polish sparkles, every fourth is a French tip; the rest are cream colours.
    if (number % 3 == 0) m->SetTexture("_MainTex", Glitter(number, Color(1, 1, 1, 1)));
    else if (number % 4 == 0) m->SetTexture("_MainTex", FrenchTip(number, Color(1, 1, 1, 1)));
    // Fill: nothing of the polish shows until the brush spreads it; "_MaxMask" widens the fill so
    // that a whole hand's nails, whatever their uv, are covered at once.
    m->SetFloat("_StartPoint", 0.0f);
    m->SetFloat("_MaxMask", 1.0f);
    return m;
}

std::shared_ptr<Material> BareNail() {
    return Glossy("Mat_NailBare", Hex(0xF6D3CF), Hex(0xD9A3A8), 0.6f);
}

Node& AddRenderer(Scene& scene, Node& parent, std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    Node& n = scene.CreateNode(std::move(name), &parent);
    auto& r = n.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetMaterial(std::move(material));
    return n;
}

std::shared_ptr<Material> ToolMaterial(const char* name, Color c, float gloss = 0.5f) {
    auto m = Glossy(name, c, Mix(c, Hex(0x8E7FA3), 0.35f), gloss);
    m->SetColor("_SpecColor", {1, 1, 1, 0.5f});
    return m;
}

// The old nail: three strips side by side, each its own piece, all sharing the chipped polish.
Node& BuildBreak(Scene& scene, Node* parent) {
    static const auto material = [] {
        auto m = Glossy("Mat_NailOld", Color(1, 1, 1, 1), Hex(0xC99AA6), 0.35f);
        m->SetTexture("_MainTex", ChippedPolish());
        return m;
    }();
    Node& root = scene.CreateNode(DyeNailsAssets::BreakName, parent);
    Node& pieces = scene.CreateNode("Pieces", &root);
    const NailShape old = DyeNailsAssets::OldNail();
    constexpr int n = DyeNailsAssets::BreakPieceCount;
    for (int i = 0; i < n; ++i) {
        const float u0 = -1.0f + 2.0f * i / n, u1 = -1.0f + 2.0f * (i + 1) / n;
        // A hair of a gap between the strips reads as the cracks the drill will open.
        const float gap = 0.02f;
        const Vec3 centre = NailMeshes::StripCentre(old, u0, u1);
        Node& piece = AddRenderer(scene, pieces, fmt::format("Piece_{}", i),
                                  NailMeshes::Shell(fmt::format("Mesh_NailPiece_{}", i), old, u0 + gap, u1 - gap, centre), material);
        piece.SetLocalPosition(centre);
    }
    return root;
}

Node& BuildFresh(Scene& scene, Node* parent) {
    static const auto mesh = NailMeshes::Shell("Mesh_NailNew", DyeNailsAssets::FreshNail());
    static const auto material = BareNail();
    Node& root = scene.CreateNode(DyeNailsAssets::NewName, parent);
    auto& r = root.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.SetMaterial(material);
    return root;
}

// The nail drill, held like a pen: the sanding band at the root, the body rising from it up and
// to the right, towards the camera. The band's axis runs along z (the finger), the way its spin
// turns it (about the node's own forward).
Node& BuildClean(Scene& scene, Node* parent) {
    static const auto bodyMesh = [] {
        auto m = K::NewMesh("Mesh_NailCleanBody");
        const Mat4 along = K::At({0, 0, 0}, {35, 0, -30});
        K::Cylinder(*m, along, 0.0012f, 0.0012f, 0.0f, 0.012f, 10);            // the shank
        K::Cylinder(*m, along, 0.0035f, 0.0068f, 0.012f, 0.026f, 20);          // the nose cone
        K::Lathe(*m, along, {{0.0068f, 0.026f}, {0.0078f, 0.030f}, {0.0076f, 0.075f}, {0.0072f, 0.090f}, {0.0048f, 0.097f}, {0, 0.099f}});
        return m;
    }();
    static const auto gripMesh = [] {
        auto m = K::NewMesh("Mesh_NailCleanGrip");
        const Mat4 along = K::At({0, 0, 0}, {35, 0, -30});
        K::Cylinder(*m, along, 0.0083f, 0.0083f, 0.036f, 0.058f, 20);
        K::Torus(*m, along * K::At({0, 0.066f, 0}), 0.0078f, 0.0012f, 20, 6);
        return m;
    }();
    static const auto bandMesh = [] {
        auto m = K::NewMesh("Mesh_NailCleanBand");
        // A drum of grit along z, with ridges so its spin shows.
        const Mat4 alongZ = K::At({0, 0, -0.0045f}, {90, 0, 0});
        K::Cylinder(*m, alongZ, 0.0026f, 0.0026f, 0.0f, 0.009f, 16);
        for (int i = 0; i < 4; ++i) K::Box(*m, K::At({0, 0, 0}, {0, 0, 45.0f * i}), {0.0029f, 0.0006f, 0.0042f});
        return m;
    }();
    // The first nail breaker's colours, as the unlock panel and the store show it.
    static const auto body = ToolMaterial("Mat_NailCleanBody", Color(1.0f, 0.62f, 0.74f, 1), 0.6f);
    static const auto grip = ToolMaterial("Mat_NailCleanGrip", Color(1.0f, 0.95f, 0.88f, 1), 0.3f);
    static const auto band = ToolMaterial("Mat_NailCleanBand", Color(0.55f, 0.86f, 0.76f, 1), 0.1f);

    Node& root = scene.CreateNode(DyeNailsAssets::CleanName, parent);
    Node& bodyNode = AddRenderer(scene, root, DyeNailsAssets::CleanBody, bodyMesh, body);
    AddRenderer(scene, bodyNode, "Grip", gripMesh, grip);
    AddRenderer(scene, root, DyeNailsAssets::CleanSpin, bandMesh, band);
    return root;
}

// The polish brush on its bottle cap. The bristles' tip is the root; brush and cap rise along -y,
// which the brush anchor of the nail close-up turns upwards.
Node& BuildBrush(Scene& scene, Node* parent) {
    static const auto bristles = [] {
        auto m = K::NewMesh("Mesh_NailBrushBristles");
        K::Sphere(*m, K::At({0, -0.0045f, 0}), {0.0042f, 0.0055f, 0.0016f}, 14);
        K::Cylinder(*m, K::At({0, 0, 0}, {180, 0, 0}), 0.0040f, 0.0016f, 0.004f, 0.012f, 14);
        return m;
    }();
    static const auto stem = [] {
        auto m = K::NewMesh("Mesh_NailBrushStem");
        K::Cylinder(*m, K::At({0, 0, 0}, {180, 0, 0}), 0.0012f, 0.0012f, 0.011f, 0.040f, 8);
        return m;
    }();
    static const auto cap = [] {
        auto m = K::NewMesh("Mesh_NailBrushCap");
        K::Lathe(*m, K::At({0, 0, 0}, {180, 0, 0}),
                 {{0.0052f, 0.040f}, {0.0058f, 0.042f}, {0.0056f, 0.075f}, {0.0048f, 0.080f}, {0, 0.081f}});
        return m;
    }();
    static const auto bristleMat = ToolMaterial("Mat_NailBrushBristles", Hex(0xF4E9EF), 0.2f);
    static const auto stemMat = ToolMaterial("Mat_NailBrushStem", Hex(0xE6E2EA), 0.8f);
    static const auto capMat = ToolMaterial("Mat_NailBrushCap", Hex(0x5B3F63), 0.85f);
    Node& root = scene.CreateNode(DyeNailsAssets::BrushName, parent);
    AddRenderer(scene, root, "Bristles", bristles, bristleMat);
    AddRenderer(scene, root, "Stem", stem, stemMat);
    AddRenderer(scene, root, "Cap", cap, capMat);
    return root;
}

void RegisterTemplate(AssetCache& cache, const char* name, Node& (*build)(Scene&, Node*)) {
    cache.RegisterBuilt<Prefab>(name, [name, build] { return std::make_shared<Prefab>(name, build); });
}
} // namespace

namespace DyeNailsAssets {
const std::vector<int>& PolishNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> n;
        for (int i = 1; i <= 12; ++i) n.push_back(i);
        return n;
    }();
    return numbers;
}

Color PolishColor(int number) {
    // The bottles' pastels (the sprite sheet's palette and pick), deepened a little: on a nail a
    // pastel reads as bare.
    static const std::uint32_t palette[] = {0xF7A8B8, 0xA8D8EA, 0xA8E6CF, 0xFFE49A, 0xCDB4DB,
                                            0xFFD6A5, 0xFF9AA2, 0x7FC8C2, 0xF48FB1};
    const Color c = Hex(palette[Hash(static_cast<std::uint32_t>(number * 3 + 1) * 7u + 3u) % 9]);
    return Mix(Scale(c, 0.86f), Color(0.75f, 0.2f, 0.45f, 1), 0.18f);
}

NailShape FreshNail() {
    NailShape s;
    s.width = 0.0118f;
    s.arch = 0.0030f;
    return s;
}

NailShape OldNail() {
    NailShape s = FreshNail();
    s.tipOffset = 0.0045f; // grown well past the fingertip
    s.arch = 0.0033f;
    s.thickness = 0.0009f;
    return s;
}
} // namespace DyeNailsAssets

void RegisterDyeNailsAssets(AssetCache& cache) {
    cache.RegisterBuilt<Prefab>(DyeNailsAssets::BaseName, [] {
        return std::make_shared<Prefab>(DyeNailsAssets::BaseName, [](Scene& scene, Node* parent) -> Node& {
            Node& root = scene.CreateNode(DyeNailsAssets::BaseName, parent);
            root.AddComponent<DyeNailsView>();
            return root;
        });
    });
    RegisterTemplate(cache, DyeNailsAssets::BreakName, &BuildBreak);
    RegisterTemplate(cache, DyeNailsAssets::CleanName, &BuildClean);
    RegisterTemplate(cache, DyeNailsAssets::NewName, &BuildFresh);
    RegisterTemplate(cache, DyeNailsAssets::BrushName, &BuildBrush);
    for (int n : DyeNailsAssets::PolishNumbers())
        cache.RegisterBuilt<Material>(DyeNailsAssets::PolishPrefix + std::to_string(n), [n] { return Polish(n); });
}
} // namespace atelier
