#include "game/presentation/tools/ToolAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/presentation/tools/ScissorsModel.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/tools/ToolMeshKit.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <functional>

namespace atelier {
namespace {
using K = ToolMeshKit;

// A variant's colours: the body, an accent for trims and a third for decorations.
struct Palette {
    Color body, bodyShadow;
    Color accent, accentShadow;
    Color deco, decoShadow;
};

const std::array<Palette, 3> kPalettes = {{
    {{1.0f, 0.62f, 0.74f, 1}, {0.82f, 0.44f, 0.62f, 1}, {1.0f, 0.95f, 0.88f, 1}, {0.85f, 0.76f, 0.74f, 1}, {0.55f, 0.86f, 0.76f, 1}, {0.36f, 0.66f, 0.62f, 1}},
    {{0.52f, 0.76f, 1.0f, 1}, {0.36f, 0.54f, 0.84f, 1}, {1.0f, 0.86f, 0.46f, 1}, {0.84f, 0.62f, 0.38f, 1}, {1.0f, 0.62f, 0.74f, 1}, {0.82f, 0.44f, 0.62f, 1}},
    {{0.74f, 0.62f, 1.0f, 1}, {0.52f, 0.44f, 0.82f, 1}, {1.0f, 0.64f, 0.50f, 1}, {0.84f, 0.44f, 0.40f, 1}, {1.0f, 0.90f, 0.50f, 1}, {0.84f, 0.66f, 0.40f, 1}},
}};

std::shared_ptr<Material> Toon(const std::string& name, Color c, Color shadow, float gloss = 0.5f) {
    auto m = std::make_shared<Material>(name);
    CharacterMaterials::ApplyToonLook(*m, c, shadow);
    m->SetColor("_SpecColor", Color(1, 1, 1, 0.35f));
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<Material> Metal(const std::string& name) {
    auto m = Toon(name, Color(0.86f, 0.89f, 0.94f, 1), Color(0.55f, 0.58f, 0.70f, 1), 0.85f);
    m->SetColor("_SpecColor", Color(1, 1, 1, 0.9f));
    m->SetColor("_RimColor", Color(1, 1, 1, 0.45f));
    return m;
}

// One template under construction: parts are meshes with one material each, under the root.
struct Builder {
    Scene& scene;
    Node& root;
    const Palette& p;
    std::string name;

    std::shared_ptr<Material> Body() const { return Toon("Mat_" + name + "_Body", p.body, p.bodyShadow); }
    std::shared_ptr<Material> Accent() const { return Toon("Mat_" + name + "_Accent", p.accent, p.accentShadow); }
    std::shared_ptr<Material> Deco() const { return Toon("Mat_" + name + "_Deco", p.deco, p.decoShadow, 0.7f); }
    std::shared_ptr<Material> Steel() const { return Metal("Mat_" + name + "_Metal"); }
    std::shared_ptr<Material> White() const { return Toon("Mat_" + name + "_White", Color(1, 1, 1, 1), Color(0.80f, 0.80f, 0.86f, 1)); }

    Mesh& Part(const char* part, std::shared_ptr<Material> material) {
        Node& n = scene.CreateNode(part, &root);
        auto mesh = K::NewMesh(name + "_" + part);
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetMaterial(std::move(material));
        return *mesh;
    }
};

// Spray can: a can with a rounded shoulder, a label band, the cap and its nozzle. Grip: the can's middle.
void SprayCan(Builder& b, int v) {
    K::Lathe(b.Part("Can", b.Body()), K::At({0, 0, 0}),
             {{0.026f, -0.080f}, {0.030f, -0.076f}, {0.030f, 0.040f}, {0.026f, 0.050f}, {0.016f, 0.056f}, {0.010f, 0.058f}});
    K::Cylinder(b.Part("Label", b.Accent()), K::At({0, 0, 0}), 0.0312f, 0.0312f, -0.040f, 0.018f, 24, false);
    Mesh& deco = b.Part("Deco", b.Deco());
    if (v == 1) K::Cylinder(deco, K::At({0, 0, 0}), 0.0316f, 0.0316f, -0.012f, -0.004f, 24, false);
    else if (v == 2)
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * 1.047f;
            K::Sphere(deco, K::At({std::cos(a) * 0.031f, -0.011f + 0.012f * float(i % 2), std::sin(a) * 0.031f}), Vec3(0.006f), 10);
        }
    else {
        K::Cylinder(deco, K::At({0, 0, 0}), 0.0318f, 0.0318f, -0.034f, -0.026f, 24, false);
        K::Cylinder(deco, K::At({0, 0, 0}), 0.0318f, 0.0318f, 0.004f, 0.012f, 24, false);
    }
    // The wide cap with the push button on top and its spout to the front.
    K::Lathe(b.Part("Cap", b.Accent()), K::At({0, 0, 0}),
             {{0.0285f, 0.046f}, {0.0285f, 0.062f}, {0.024f, 0.072f}, {0.010f, 0.076f}});
    Mesh& nozzle = b.Part("Nozzle", b.Deco());
    K::Box(nozzle, K::At({0, 0.081f, -0.003f}), Vec3(0.009f, 0.006f, 0.011f));
    K::Cylinder(nozzle, K::At({0, 0.082f, -0.013f}, {90, 0, 0}), 0.0028f, 0.0028f, -0.002f, 0.006f, 10);
}

// Paint roller: the grip, a bent wire frame and the fluffy roller across the top. Grip: the handle.
void Roller(Builder& b, int v) {
    K::Lathe(b.Part("Handle", b.Accent()), K::At({0, 0, 0}),
             {{0.010f, -0.055f}, {0.014f, -0.050f}, {0.015f, -0.020f}, {0.013f, 0.010f}, {0.008f, 0.025f}});
    Mesh& wire = b.Part("Frame", b.Steel());
    K::Cylinder(wire, K::At({0, 0, 0}), 0.0035f, 0.0035f, 0.020f, 0.090f, 10);
    K::Cylinder(wire, K::At({0, 0.090f, 0}, {0, 0, -90}), 0.0035f, 0.0035f, 0.0f, 0.055f, 10);
    K::Cylinder(wire, K::At({0.055f, 0.090f, 0}), 0.0035f, 0.0035f, 0.0f, 0.030f, 10);
    Mesh& roller = b.Part("Roller", b.Body());
    K::Cylinder(roller, K::At({0.055f, 0.120f, 0}, {0, 0, 90}), 0.022f, 0.022f, -0.058f, 0.058f, 24);
    Mesh& deco = b.Part("Deco", b.Deco());
    K::Cylinder(deco, K::At({0.055f, 0.120f, 0}, {0, 0, 90}), 0.0236f, 0.0236f, -0.060f, -0.052f, 24, false);
    K::Cylinder(deco, K::At({0.055f, 0.120f, 0}, {0, 0, 90}), 0.0236f, 0.0236f, 0.052f, 0.060f, 24, false);
    if (v >= 2) K::Cylinder(deco, K::At({0.055f, 0.120f, 0}, {0, 0, 90}), 0.0234f, 0.0234f, -0.006f, 0.006f, 24, false);
    if (v == 3) K::Torus(deco, K::At({0, -0.040f, 0}), 0.0152f, 0.0025f, 18, 6);
}

// Jewellery stand: a round foot, a slim post, a cross bar with hooks and a hanging necklace of
// beads. Grip: the middle of the post.
void JewelryStand(Builder& b, int v) {
    K::Lathe(b.Part("Foot", b.Body()), K::At({0, 0, 0}), {{0.048f, -0.080f}, {0.050f, -0.074f}, {0.036f, -0.068f}, {0.008f, -0.064f}});
    Mesh& metal = b.Part("Post", b.Accent());
    K::Cylinder(metal, K::At({0, 0, 0}), 0.005f, 0.004f, -0.066f, 0.090f, 12);
    K::Cylinder(metal, K::At({-0.055f, 0.090f, 0}, {0, 0, -90}), 0.004f, 0.004f, 0.0f, 0.110f, 12);
    K::Sphere(metal, K::At({-0.057f, 0.090f, 0}), Vec3(0.007f), 10);
    K::Sphere(metal, K::At({0.057f, 0.090f, 0}), Vec3(0.007f), 10);
    K::Sphere(metal, K::At({0, 0.097f, 0}), Vec3(0.009f), 12);
    Mesh& beads = b.Part("Beads", b.Deco());
    // A necklace hangs in a U from the two ends of the bar.
    const int count = 11;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / float(count - 1);
        const float x = -0.045f + 0.09f * t, y = 0.082f - 0.070f * std::sin(t * 3.14159f);
        const float r = (v == 2 && i % 2 == 0) ? 0.0075f : 0.0055f;
        K::Sphere(beads, K::At({x, y, -0.002f}), Vec3(r), 10);
    }
    if (v == 3) K::Sphere(b.Part("Pendant", b.Body()), K::At({0, 0.004f, -0.003f}), Vec3(0.011f, 0.013f, 0.006f), 12);
    else K::Torus(b.Part("Ring", b.Body()), K::At({0, 0.004f, -0.002f}, {90, 0, 0}), 0.008f, 0.0025f, 16, 6);
}

// Cloth shredder: a hand-held body with a round cutting head on the front and a grip below.
// Grip: the handle's middle.
void Shredder(Builder& b, int v) {
    K::Lathe(b.Part("Handle", b.Accent()), K::At({0, 0, 0}), {{0.012f, -0.070f}, {0.016f, -0.064f}, {0.016f, 0.010f}, {0.020f, 0.020f}});
    K::Box(b.Part("Body", b.Body()), K::At({0, 0.052f, 0}), Vec3(0.034f, 0.034f, 0.028f));
    Mesh& head = b.Part("Head", b.Steel());
    K::Cylinder(head, K::At({0, 0.056f, -0.028f}, {90, 0, 0}), 0.028f, 0.026f, 0.0f, 0.016f, 24);
    Mesh& teeth = b.Part("Teeth", b.Deco());
    K::Torus(teeth, K::At({0, 0.056f, -0.044f}, {90, 0, 0}), 0.021f, 0.004f, 24, 6);
    K::Sphere(teeth, K::At({0, 0.056f, -0.045f}), Vec3(0.007f, 0.007f, 0.004f), 10);
    Mesh& deco = b.Part("Deco", v == 2 ? b.Deco() : b.Accent());
    K::Box(deco, K::At({0, 0.090f, 0}), Vec3(0.014f, 0.004f, 0.010f));
    if (v >= 2) K::Sphere(deco, K::At({0.034f, 0.060f, 0}), Vec3(0.004f, 0.009f, 0.009f), 10);
    if (v == 3) K::Sphere(deco, K::At({-0.034f, 0.060f, 0}), Vec3(0.004f, 0.009f, 0.009f), 10);
}

// Nail breaker: a pen-shaped grinder, the grip with a soft ring, a nose cone and a round bit.
// Grip: the soft ring.
void NailBreaker(Builder& b, int v) {
    K::Lathe(b.Part("Body", b.Body()), K::At({0, 0, 0}),
             {{0.006f, -0.095f}, {0.014f, -0.088f}, {0.015f, -0.030f}, {0.013f, 0.030f}, {0.012f, 0.040f}});
    K::Cylinder(b.Part("Grip", b.Accent()), K::At({0, 0, 0}), 0.0158f, 0.0148f, -0.020f, 0.020f, 20, false);
    K::Cylinder(b.Part("Nose", b.Steel()), K::At({0, 0, 0}), 0.010f, 0.003f, 0.040f, 0.064f, 16);
    Mesh& bit = b.Part("Bit", b.Deco());
    K::Sphere(bit, K::At({0, 0.070f, 0}), Vec3(v == 2 ? 0.008f : 0.006f), 12);
    K::Box(bit, K::At({0, -0.060f, -0.014f}), Vec3(0.004f, 0.010f, 0.002f));
    if (v == 3)
        for (int i = 0; i < 3; ++i) K::Sphere(bit, K::At({0, -0.045f + 0.010f * float(i), -0.0145f}), Vec3(0.0025f), 8);
}

// Wax stick: a flat spatula with a rounded tip of warm wax and a wrapped grip. Grip: the wrap.
void WaxStick(Builder& b, int v) {
    std::vector<Vec2> blade;
    for (int i = 0; i <= 10; ++i) {
        const float a = 3.14159f * float(i) / 10.0f;
        blade.push_back({std::cos(a) * 0.013f, 0.095f + std::sin(a) * 0.013f});
    }
    blade.push_back({-0.010f, -0.085f});
    blade.push_back({0.010f, -0.085f});
    K::Extrude(b.Part("Stick", b.Accent()), K::At({0, 0, 0}), blade, 0.004f);
    K::Sphere(b.Part("Wax", b.Body()), K::At({0, 0.088f, -0.002f}), Vec3(0.015f, 0.022f, 0.006f), 14);
    Mesh& wrap = b.Part("Wrap", b.Deco());
    K::Box(wrap, K::At({0, -0.030f, 0}), Vec3(0.012f, 0.030f, 0.0035f));
    if (v >= 2) K::Sphere(wrap, K::At({0, 0.0f, -0.004f}), Vec3(0.005f, 0.005f, 0.002f), 8);
    if (v == 3) K::Sphere(wrap, K::At({0, -0.060f, -0.004f}), Vec3(0.005f, 0.005f, 0.002f), 8);
}

// Shaving set: a razor with its head, and beside it a shaving brush. Grip: the razor's handle.
void ShavingSet(Builder& b, int v) {
    K::Lathe(b.Part("Handle", b.Body()), K::At({0, 0, 0}),
             {{0.006f, -0.085f}, {0.009f, -0.080f}, {0.008f, 0.020f}, {0.006f, 0.045f}});
    Mesh& head = b.Part("Head", b.Steel());
    K::Box(head, K::At({0, 0.055f, -0.003f}, {15, 0, 0}), Vec3(0.026f, 0.008f, 0.005f));
    K::Cylinder(head, K::At({0, 0.043f, 0}), 0.004f, 0.004f, 0.0f, 0.010f, 10);
    K::Box(b.Part("Strip", b.Deco()), K::At({0, 0.061f, -0.0065f}, {15, 0, 0}), Vec3(0.024f, 0.002f, 0.002f));
    K::Lathe(b.Part("BrushHandle", b.Accent()), K::At({0.055f, -0.050f, 0.010f}),
             {{0.016f, -0.035f}, {0.017f, -0.030f}, {0.011f, 0.000f}, {0.013f, 0.012f}});
    K::Sphere(b.Part("Bristles", b.White()), K::At({0.055f, -0.018f, 0.010f}), Vec3(0.017f, 0.024f, 0.017f), 14);
    if (v >= 2) K::Torus(b.Part("Band", b.Deco()), K::At({0.055f, -0.060f, 0.010f}), 0.0150f, 0.0025f, 18, 6);
    if (v == 3) K::Torus(b.Part("HandleRing", b.Deco()), K::At({0, -0.070f, 0}), 0.0092f, 0.002f, 16, 6);
}

// Iron: a pointed steel soleplate, the body over it and the arched handle. Grip: the handle.
void Iron(Builder& b, int v) {
    // The outline of the plate in its own x-y, the point along +y; laid flat below the handle.
    const std::vector<Vec2> plate = {{0.0f, 0.085f}, {0.022f, 0.050f}, {0.036f, 0.000f}, {0.040f, -0.050f},
                                     {0.036f, -0.070f}, {-0.036f, -0.070f}, {-0.040f, -0.050f}, {-0.036f, 0.000f}, {-0.022f, 0.050f}};
    K::Extrude(b.Part("Sole", b.Steel()), K::At({0, -0.048f, 0}, {-90, 0, 0}), plate, 0.008f);
    std::vector<Vec2> body;
    for (const Vec2& q : plate) body.push_back(q * 0.92f);
    K::Extrude(b.Part("Body", b.Body()), K::At({0, -0.030f, 0}, {-90, 0, 0}, {1, 1, 1}), body, 0.028f);
    Mesh& handle = b.Part("Handle", b.Accent());
    K::Cylinder(handle, K::At({0, 0, 0.005f}, {90, 0, 0}), 0.010f, 0.010f, -0.045f, 0.040f, 16);
    K::Cylinder(handle, K::At({0, -0.016f, -0.040f}), 0.008f, 0.008f, -0.010f, 0.018f, 12);
    K::Cylinder(handle, K::At({0, -0.016f, 0.042f}), 0.008f, 0.008f, -0.010f, 0.018f, 12);
    Mesh& deco = b.Part("Dial", b.Deco());
    K::Cylinder(deco, K::At({0, -0.014f, 0.030f}, {0, 0, 0}), 0.010f, 0.010f, -0.002f, 0.004f, 16);
    if (v >= 2) K::Sphere(deco, K::At({0.0f, -0.016f, -0.058f}), Vec3(0.005f), 8);
    if (v == 3) K::Sphere(deco, K::At({0.0f, -0.0045f, 0.0f}), Vec3(0.012f, 0.002f, 0.020f), 10);
}

// Scissors: the cutting step's model, its rings and screw in the variant's colours, stood up like
// the other tools (the blades point up, their faces to the front). Grip: the screw.
void Scissors(Builder& b, int v) {
    Node& model = ScissorsModel::Build(b.scene, &b.root);
    model.SetLocalEulerDegrees(Vec3(-90, 0, 0));
    std::vector<MeshRenderer*> renderers;
    model.GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers) {
        const std::string part = r->GetNode().Name();
        if (part == "Ring") r->SetMaterial(b.Body());
        else if (part == "Screw" && v == 3) r->SetMaterial(b.Deco());
    }
}

using Maker = void (*)(Builder&, int);
struct Kind {
    const char* kind;
    Maker make;
};
const std::array<Kind, 9> kKinds = {{{"1", Scissors},
                                     {"2", SprayCan},
                                     {"3", Roller},
                                     {"4", JewelryStand},
                                     {"5", Shredder},
                                     {"6", NailBreaker},
                                     {"7", WaxStick},
                                     {"8", ShavingSet},
                                     {"9", Iron}}};

std::string TemplateName(const Kind& k, int variant) {
    return fmt::format("{}{}", *Module_IdConvertResName::ToolModelPrefix(k.kind), variant);
}

bool LeftToItsStep(const std::string& name) { return name == "Scissor_1" || name == "NailClean_1" || name == "Sticky_1"; }
} // namespace

const std::vector<std::string>& ToolTemplateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Kind& k : kKinds)
            for (int v = 1; v <= 3; ++v)
                if (const std::string n = TemplateName(k, v); !LeftToItsStep(n)) out.push_back(n);
        return out;
    }();
    return names;
}

void RegisterToolAssets(AssetCache& cache) {
    for (const Kind& k : kKinds)
        for (int v = 1; v <= 3; ++v) {
            const std::string name = TemplateName(k, v);
            if (LeftToItsStep(name)) continue;
            cache.RegisterBuilt<Prefab>(name, [name, make = k.make, v] {
                return std::make_shared<Prefab>(name, [name, make, v](Scene& scene, Node* parent) -> Node& {
                    Node& root = scene.CreateNode(name, parent);
                    Builder b{scene, root, kPalettes[static_cast<std::size_t>(v - 1)], name};
                    make(b, v);
                    return root;
                });
            });
        }
}
} // namespace atelier
