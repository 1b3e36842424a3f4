/*
 * Registers builders for the brushing step's tool, its stamp roller and its materials under the
 * names by which they are loaded. The roller is modelled in code from lathe, cylinder and drum
 * shapes, while the tool base is a small tree of nodes with the painter components on it. The two
 * are separate prefabs: the base has an empty model node, and BrushCreate later hangs the roller
 * there. The order of the roller's parts matters, because the drum is found by its position among
 * them.
 */
#include "game/play/brush/BrushAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/brush/BrushPatterns.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/tools/ToolMeshKit.hpp"

#include <fmt/format.h>

#include <cmath>

namespace atelier {
namespace {
using K = ToolMeshKit;

// Makes a new material on each call, so changing one part's or one print's material leaves the
// others alone. The highlight and gloss are set after the toon look so that these values stand.
std::shared_ptr<Material> Toon(const std::string& name, Color c, Color shadow, float gloss) {
    auto m = std::make_shared<Material>(name);
    CharacterMaterials::ApplyToonLook(*m, c, shadow);
    m->SetColor("_SpecColor", Color(1, 1, 1, 0.35f));
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// A drum along x with uvs round it (u) and along it (v), so the print wraps the roller.
void Drum(Mesh& m, const Mat4& at, float radius, float halfLength, int seg = 32) {
    // Indices start from the vertices already present, so a drum can be added to a mesh that holds
    // other shapes.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    // Runs one column past the last segment: 32 segments give 33 columns. The seam is stored
    // twice, with u = 0 and u = 1; sharing it would squeeze the whole print backwards into the
    // last strip.
    for (int i = 0; i <= seg; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(seg);
        const Vec3 n(0, std::cos(a), std::sin(a));
        for (int e = 0; e < 2; ++e) {
            const Vec3 p(e ? halfLength : -halfLength, n.y * radius, n.z * radius);
            m.positions.push_back(Vec3(at * Vec4(p, 1)));
            m.normals.push_back(glm::normalize(Vec3(at * Vec4(n, 0))));
            // v goes only from 0 to 0.5, so the drum's length shows half of the texture's height.
            m.uv.push_back({static_cast<float>(i) / static_cast<float>(seg), e ? 0.5f : 0.0f});
        }
    }
    for (int i = 0; i < seg; ++i) {
        const std::uint32_t a = base + static_cast<std::uint32_t>(i * 2);
        m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

// The roller: a grip below, a bent wire up to the drum across the top, end caps. Built upright
// (+y) with the drum along x and its face towards +z, then turned into the tool's frame, where the
// template hangs it so that it stands upright at rest and rolls against her when held.
Node& RollerBuild(Scene& scene, Node* parent) {
    // The columns send x to -y, y to +z and z to -x: the drum, built along x, ends up along y, and
    // the grip, built along y, along z.
    const Mat4 frame(Vec4(0, -1, 0, 0), Vec4(0, 0, 1, 0), Vec4(-1, 0, 0, 0), Vec4(0, 0, 0, 1));
    const auto at = [&frame](const Vec3& p, const Vec3& e = Vec3(0)) { return frame * K::At(p, e); };
    Node& root = scene.CreateNode("Brush_1", parent);
    // Hands back the still empty mesh that the renderer already holds; the shape calls that follow
    // fill it in place.
    const auto part = [&](const char* name, std::shared_ptr<Material> material) -> Mesh& {
        Node& n = scene.CreateNode(name, &root);
        auto mesh = K::NewMesh(std::string("Brush_1_") + name);
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetMaterial(std::move(material));
        return *mesh;
    };
    Mesh& handle = part("Handle", Toon("Mat_Brush_1_Handle", Color(1.0f, 0.62f, 0.74f, 1), Color(0.82f, 0.44f, 0.62f, 1), 0.5f));
    K::Lathe(handle, at({0, 0, 0}), {{0.010f, -0.075f}, {0.015f, -0.070f}, {0.016f, -0.030f}, {0.013f, 0.000f}, {0.008f, 0.012f}});
    // Has to stay the second part made, since BrushCreate takes the roller's child 1 as the drum
    // that shows the print.
    Mesh& drum = part("Drum", Toon("Mat_Brush_1_Drum", Color(1, 1, 1, 1), Color(0.82f, 0.80f, 0.86f, 1), 0.2f));
    Drum(drum, at({0, 0.105f, 0.012f}), 0.026f, 0.062f);
    Mesh& wire = part("Frame", Toon("Mat_Brush_1_Metal", Color(0.88f, 0.90f, 0.95f, 1), Color(0.56f, 0.59f, 0.70f, 1), 0.9f));
    // Three pieces make the bent wire: up to 0.070, sideways to x = 0.068, just past the cap's end
    // at 0.066, then up 0.035 to the drum's axis at 0.105.
    K::Cylinder(wire, at({0, 0, 0}), 0.0035f, 0.0035f, 0.008f, 0.070f, 10);
    K::Cylinder(wire, at({0, 0.070f, 0}, {0, 0, -90}), 0.0035f, 0.0035f, 0.0f, 0.068f, 10);
    K::Cylinder(wire, at({0.068f, 0.070f, 0}), 0.0035f, 0.0035f, 0.0f, 0.035f, 10);
    Mesh& caps = part("Caps", Toon("Mat_Brush_1_Caps", Color(1.0f, 0.86f, 0.46f, 1), Color(0.84f, 0.62f, 0.38f, 1), 0.6f));
    // The caps start at 0.060, inside the drum's end at 0.062, and are 0.002 wider than the drum,
    // so no gap shows between them.
    K::Cylinder(caps, at({0, 0.105f, 0.012f}, {0, 0, 90}), 0.028f, 0.028f, -0.066f, -0.060f, 24);
    K::Cylinder(caps, at({0, 0.105f, 0.012f}, {0, 0, 90}), 0.028f, 0.028f, 0.060f, 0.066f, 24);
    return root;
}

// The painter hangs beside the movable branch, not below it, so moving that branch does not carry
// the painter along. The innermost model node stays empty until BrushCreate puts a roller in it.
Node& BaseBuild(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Brush_Base", parent);
    Node& all = scene.CreateNode(std::string(BrushBaseNames::All), &root);
    Node& model = scene.CreateNode(std::string(BrushBaseNames::Model), &all);
    scene.CreateNode(std::string(BrushBaseNames::OnlyModel), &model);
    Node& painter = scene.CreateNode(std::string(BrushBaseNames::Painter), &root);
    auto& decal = painter.AddComponent<DecalPainter>();
    // The drum's width on the dress, printing with a crisp edge.
    decal.SetRadius(0.05f);
    decal.SetHardness(0.8f);
    painter.AddComponent<ScreenHitPainter>();
    return root;
}
} // namespace

void RegisterBrushAssets(AssetCache& cache) {
    cache.RegisterBuilt<Prefab>("Brush_Base", [] { return std::make_shared<Prefab>("Brush_Base", &BaseBuild); });
    cache.RegisterBuilt<Prefab>("Brush_1", [] { return std::make_shared<Prefab>("Brush_1", &RollerBuild); });
    // Patterns count from 1. The builder captures n by value because it can run after the loop has
    // ended.
    for (int n = 1; n <= BrushPatterns::Count; ++n)
        cache.RegisterBuilt<Material>(fmt::format("Mat_Brush_{}", n), [n] {
            auto m = Toon(fmt::format("Mat_Brush_{}", n), Color(1, 1, 1, 1), Color(0.84f, 0.80f, 0.86f, 1), 0.2f);
            m->SetTexture("_MainTex", BrushPatterns::Make(n));
            return m;
        });
    cache.RegisterBuilt<Material>("Mat_Cloth_Normal", [] {
        auto m = CharacterMaterials::Cloth("Mat_Cloth_Normal", Color(1, 1, 1, 1));
        return m;
    });
}
} // namespace atelier
