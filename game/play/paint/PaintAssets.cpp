/*
 * Makes the paint step's tool, can model and paint materials in code instead of reading them from
 * asset files. Registration only hands builders to the cache, and the work happens when one of
 * them runs. The tool and the can are separate prefabs: the tool has an empty OnlyModel node, and
 * PaintCreate later hangs the can under it. A paint material takes its colour from the GameConfig
 * text at build time, so a bad colour entry shows up as an exception from the builder, not at
 * registration.
 */
#include "game/play/paint/PaintAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/HtmlColor.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/tools/ToolMeshKit.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace atelier {
namespace {
using K = ToolMeshKit;

// Specular colour and gloss are written after the toon look, so these values hold whatever
// ApplyToonLook sets for them.
std::shared_ptr<Material> Toon(const std::string& name, Color c, Color shadow, float gloss) {
    auto m = std::make_shared<Material>(name);
    CharacterMaterials::ApplyToonLook(*m, c, shadow);
    m->SetColor("_SpecColor", Color(1, 1, 1, 0.45f));
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Gives the part a mesh of its own, which the caller then shapes through GetMesh(). Parts become
// children in the order of the calls, and that order matters for the can.
MeshRenderer& Part(Scene& scene, Node& parent, const std::string& name, std::shared_ptr<Material> material) {
    Node& n = scene.CreateNode(name, &parent);
    auto& r = n.AddComponent<MeshRenderer>();
    r.SetMesh(K::NewMesh("Paint_1_" + name));
    r.SetMaterial(std::move(material));
    return r;
}

// The can: a glossy body that takes the chosen paint, a white label band, a silver foot and the
// cap with its spout. Built standing along +z with the spout towards +x: the can model is hung
// under the tool turned so that it stands upright at rest and points its spout at her when held.
Node& CanBuild(Scene& scene, Node* parent) {
    // The parts are laid out with the can's axis along +y and the spout towards -z. The quarter
    // turn about x is applied first, then the one about z, which sends +y to +z and -z to +x. The
    // spray point (0, 0.082, -0.022) thus lands at (0.022, 0, 0.082).
    const Mat4 frame = glm::mat4_cast(glm::angleAxis(glm::radians(-90.0f), Vec3(0, 0, 1)) *
                                      glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
    const auto at = [&frame](const Vec3& p, const Vec3& e = Vec3(0)) { return frame * K::At(p, e); };
    Node& root = scene.CreateNode("Paint_1", parent);
    // The body has to stay the first part made: PaintCreate takes child 0 of the can as the
    // renderer that shows the chosen paint.
    auto& body = Part(scene, root, "Can", Toon("Mat_Paint_1_Can", Color(0.96f, 0.55f, 0.66f, 1), Color(0.75f, 0.38f, 0.52f, 1), 0.7f));
    K::Lathe(*body.GetMesh(), at({0, 0, 0}),
             {{0.026f, -0.080f}, {0.030f, -0.076f}, {0.030f, 0.040f}, {0.026f, 0.050f}, {0.016f, 0.056f}, {0.010f, 0.058f}});
    auto& label = Part(scene, root, "Label", Toon("Mat_Paint_1_Label", Color(1, 0.98f, 0.94f, 1), Color(0.84f, 0.80f, 0.84f, 1), 0.3f));
    // The radii step outwards, 0.030 for the body, 0.0312 for the label and 0.0316 for the stripe,
    // so that no two bands share a surface and flicker.
    K::Cylinder(*label.GetMesh(), at({0, 0, 0}), 0.0312f, 0.0312f, -0.040f, 0.010f, 24, false);
    auto& stripe = Part(scene, root, "Stripe", Toon("Mat_Paint_1_Stripe", Color(1.0f, 0.80f, 0.36f, 1), Color(0.86f, 0.58f, 0.30f, 1), 0.5f));
    K::Cylinder(*stripe.GetMesh(), at({0, 0, 0}), 0.0316f, 0.0316f, -0.020f, -0.012f, 24, false);
    auto& metal = Part(scene, root, "Foot", Toon("Mat_Paint_1_Metal", Color(0.88f, 0.90f, 0.95f, 1), Color(0.56f, 0.59f, 0.70f, 1), 0.9f));
    K::Cylinder(*metal.GetMesh(), at({0, 0, 0}), 0.0305f, 0.0305f, -0.082f, -0.074f, 24, true);
    auto& cap = Part(scene, root, "Cap", Toon("Mat_Paint_1_Cap", Color(1, 1, 1, 1), Color(0.80f, 0.80f, 0.88f, 1), 0.6f));
    K::Lathe(*cap.GetMesh(), at({0, 0, 0}), {{0.0285f, 0.046f}, {0.0285f, 0.062f}, {0.024f, 0.072f}, {0.010f, 0.076f}});
    auto& nozzle = Part(scene, root, "Nozzle", Toon("Mat_Paint_1_Nozzle", Color(0.30f, 0.30f, 0.36f, 1), Color(0.18f, 0.18f, 0.24f, 1), 0.4f));
    K::Box(*nozzle.GetMesh(), at({0, 0.081f, -0.003f}), Vec3(0.009f, 0.006f, 0.011f));
    K::Cylinder(*nozzle.GetMesh(), at({0, 0.082f, -0.013f}, {90, 0, 0}), 0.0028f, 0.0028f, -0.002f, 0.006f, 10);
    // Where the mist leaves the spout (the view puts the spray here).
    scene.CreateNode("SprayPoint", &root).SetLocalPosition(Vec3(frame * Vec4(0, 0.082f, -0.022f, 1)));
    return root;
}

// A fine mist: many small soft dots in a narrow cone that swell and fade quickly.
void Mist(ParticleSystem& ps) {
    auto& main = ps.Main();
    // Instantiating the tool must not start the mist; it waits until it is told to play.
    main.playOnAwake = false;
    main.startLifetime = ParticleFloat::Between(0.22f, 0.38f);
    main.startSpeed = ParticleFloat::Between(1.3f, 2.1f);
    main.startSize = ParticleFloat::Between(0.018f, 0.04f);
    main.startRotation = ParticleFloat::Between(0, 360);
    // In world space, dots already in the air keep their own course when the can moves, instead of
    // being dragged along with it.
    main.simulationSpace = ParticleSimulationSpace::World;
    // At 320 dots a second living at most 0.38 seconds, about 122 are alive at once, so this cap
    // does not thin the mist. Raising the rate or the lifetime needs this product checked again.
    main.maxParticles = 400;
    ps.SetEmissionRate(320.0f);
    ps.Shape().type = ParticleShapeType::Cone;
    ps.Shape().angle = 9.0f;
    ps.Shape().radius = 0.004f;
    ps.ColorOverLifetime().enabled = true;
    ps.ColorOverLifetime().start = Color(1, 1, 1, 1);
    ps.ColorOverLifetime().end = Color(1, 1, 1, 0);
    ps.SizeOverLifetime().enabled = true;
    // Size grows fourfold over a dot's life while its alpha falls to 0, so the mist dissolves at
    // its widest instead of popping out.
    ps.SizeOverLifetime().start = 0.6f;
    ps.SizeOverLifetime().end = 2.4f;
}

// The tool. The view wires the services (collider, painter layers, hit provider) when created.
Node& BaseBuild(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Paint_Base", parent);
    Node& can = scene.CreateNode(std::string(PaintBaseNames::Can), &root);
    scene.CreateNode(std::string(PaintBaseNames::OnlyModel), &can);
    Node& logic = scene.CreateNode(std::string(PaintBaseNames::Logic), &can);
    logic.SetActive(false);
    // The spray and the decal hang from the root beside the can, so moving the can node alone does
    // not carry them along.
    Node& spray = scene.CreateNode(std::string(PaintBaseNames::Spray), &root);
    Mist(spray.AddComponent<ParticleSystem>(std::uint64_t{53}));
    spray.AddComponent<ParticleRenderer>();
    Node& decal = scene.CreateNode(std::string(PaintBaseNames::Decal), &root);
    auto& painter = decal.AddComponent<DecalPainter>();
    // A soft-edged round spray, about a hand's width on the dress.
    painter.SetRadius(0.045f);
    painter.SetHardness(0.35f);
    painter.SetBlendMode(PaintBlendMode::AlphaBlend);
    decal.AddComponent<ScreenHitPainter>();
    return root;
}

// The number is used as a text key, so 7 looks up "7" in the "Colors" object.
std::shared_ptr<Material> PaintMaterial(AssetCache& cache, int number) {
    ResourceLoader loader(cache);
    const auto config = nlohmann::json::parse(loader.LoadText("resources://GameConfig")->text);
    const std::string key = std::to_string(number);
    const auto colors = config.find("Colors");
    // The order of these tests matters: indexing a const JSON object with a missing key is
    // undefined, so contains() has to succeed before the type is looked at.
    if (colors == config.end() || !colors->contains(key) || !(*colors)[key].is_string())
        throw std::invalid_argument(fmt::format("paint: Mat_Paint_{} has no colour {} in GameConfig \"Colors\"", number, number));
    // The table stores bare hex digits, so the "#" is put in front here.
    const std::optional<Color> c = ParseHtmlColor("#" + (*colors)[key].get<std::string>());
    if (!c)
        throw std::invalid_argument(fmt::format("paint: Mat_Paint_{}: colour \"{}\" of GameConfig \"Colors\" is not six hex digits",
                                                number, (*colors)[key].get<std::string>()));
    // The shadow is the same colour darkened, green a little more than red and blue, which pulls
    // it towards purple: white gives (0.72, 0.62, 0.72).
    return Toon(fmt::format("Mat_Paint_{}", number), *c, Color(c->r * 0.72f, c->g * 0.62f, c->b * 0.72f, 1), 0.75f);
}
} // namespace

void RegisterPaintAssets(AssetCache& cache) {
    cache.RegisterBuilt<Prefab>("Paint_Base", [] { return std::make_shared<Prefab>("Paint_Base", &BaseBuild); });
    cache.RegisterBuilt<Prefab>("Paint_1", [] { return std::make_shared<Prefab>("Paint_1", &CanBuild); });
    // Every number up to the maximum is registered, whether or not the colour table has it.
    // HasBuilt therefore proves only that the number is in range, and a missing colour throws when
    // the material is built. The number is captured by value because the builder outlives the
    // loop.
    for (int n = 1; n <= MaxPaintColourNumber; ++n)
        cache.RegisterBuilt<Material>(fmt::format("Mat_Paint_{}", n), [&cache, n] { return PaintMaterial(cache, n); });
}
} // namespace atelier
