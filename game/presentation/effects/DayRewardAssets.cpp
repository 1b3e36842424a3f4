#include "game/presentation/effects/DayRewardAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/RenderingMode.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
namespace {
// The jar is drawn in millimetres and stored in metres-like tiny units (see the header).
constexpr float kMm = 0.001f;

const Color kRewardGold(1.0f, 0.80f, 0.26f, 1);
const Color kRewardGoldLight(1.0f, 0.90f, 0.50f, 1);
const Color kRewardGoldDeep(0.93f, 0.66f, 0.16f, 1);
const Color kRewardPink(1.0f, 0.70f, 0.78f, 1);
const Color kRewardPinkDeep(0.95f, 0.50f, 0.63f, 1);
const Color kRose(0.93f, 0.36f, 0.52f, 1);
const Color kSlot(0.45f, 0.24f, 0.32f, 1);
const Color kGlassRim(0.86f, 0.95f, 1.0f, 1);

// A small fixed sequence, so every jar is filled the same way.
class Scatter {
public:
    float Next() {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((m_state >> 40) & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint64_t m_state = 0x5eed1234ull;
};

Vec3 Mm(float x, float y, float z) { return Vec3(x, y, z) * kMm; }

Mat4 Place(const Vec3& at, const Vec3& eulerDegrees) {
    Mat4 m = glm::translate(Mat4(1), at);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), Vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), Vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), Vec3(0, 0, 1));
    return m;
}

// One coin lying in its local xz plane: a gold disc with a raised lighter face.
void Coin(RoomMeshBuilder& b, const Mat4& place, float radius, Color body) {
    const float h = 1.0f * kMm;
    b.SetTransform(place);
    b.Cylinder(Vec3(0, -h * 0.5f, 0), radius, h, body, 18);
    b.Cylinder(Vec3(0, h * 0.5f, 0), radius * 0.68f, 0.22f * kMm, kRewardGoldLight, 14);
    b.ResetTransform();
}

std::shared_ptr<Material> JarMaterial() {
    auto m = std::make_shared<Material>("Mat_CoinJar");
    CharacterMaterials::ApplyToonLook(*m, {1, 1, 1, 1}, {0.86f, 0.68f, 0.70f, 1});
    // Gold and glaze both catch a highlight.
    m->SetColor("_SpecColor", {1.0f, 0.97f, 0.85f, 0.55f});
    m->SetFloat("_Glossiness", 0.62f);
    m->SetColor("_RimColor", {1.0f, 0.96f, 0.85f, 0.25f});
    return m;
}

std::shared_ptr<Material> GlassMaterial() {
    auto m = std::make_shared<Material>("Mat_CoinJarGlass");
    CharacterMaterials::ApplyToonLook(*m, {0.82f, 0.94f, 1.0f, 0.22f}, {0.66f, 0.80f, 0.95f, 1});
    ApplyRenderingMode(*m, RenderingMode::Fade);
    m->SetColor("_SpecColor", {1, 1, 1, 0.9f});
    m->SetFloat("_Glossiness", 0.85f);
    // The glass reads by its bright edges.
    m->SetColor("_RimColor", {1, 1, 1, 0.75f});
    m->SetFloat("_RimMin", 0.45f);
    m->SetFloat("_RimMax", 0.95f);
    return m;
}

void AddRenderer(Scene& scene, Node& parent, const std::string& name, RoomMeshBuilder& builder,
                 std::shared_ptr<Material> material) {
    Node& node = scene.CreateNode(name, &parent);
    auto& r = node.AddComponent<MeshRenderer>();
    r.SetMesh(builder.Take("Mesh_" + name));
    r.SetMaterial(std::move(material));
    // Shown inside a panel: there is no floor to cast on, and the stage's shadows do not reach it.
    r.SetCastShadows(false);
    r.SetReceiveShadows(false);
}

void BuildCoins(RoomMeshBuilder& b) {
    // The hoard: a golden mass that fills the jar almost to its shoulder, domed on top.
    b.Lathe(Mm(0, 0.8f, 0),
            {{0, 0}, {12.0f * kMm, 0}, {13.8f * kMm, 3.5f * kMm}, {14.4f * kMm, 12.0f * kMm}, {14.1f * kMm, 20.5f * kMm},
             {12.0f * kMm, 24.0f * kMm}, {6.5f * kMm, 25.6f * kMm}, {0, 26.0f * kMm}},
            kRewardGoldDeep, 36);
    Scatter s;
    // Loose coins heaped on top of it, tilted every way.
    for (int i = 0; i < 26; ++i) {
        const float a = s.Range(0, 6.2832f), r = std::sqrt(s.Next()) * 10.5f;
        const float y = 26.0f - r * r * 0.04f + s.Range(0.2f, 1.6f);
        Coin(b, Place(Mm(r * std::cos(a), y, r * std::sin(a)), {s.Range(-35, 35), s.Range(0, 360), s.Range(-35, 35)}),
             s.Range(3.6f, 4.4f) * kMm, i % 3 == 0 ? kRewardGoldDeep : kRewardGold);
    }
    // Coins pressed against the glass all round, their faces turned out, where they show through it.
    for (int i = 0; i < 34; ++i) {
        const float a = s.Range(0, 6.2832f), y = s.Range(3.0f, 22.0f);
        const float wall = y < 4 ? 13.2f : 13.9f;
        Coin(b, Place(Mm(wall * std::cos(a), y, wall * std::sin(a)), {s.Range(-20, 20), -glm::degrees(a), -90 + s.Range(-25, 25)}),
             s.Range(3.8f, 4.6f) * kMm, i % 2 == 0 ? kRewardGold : kRewardGoldDeep);
    }
}

void BuildLid(RoomMeshBuilder& b) {
    // Glazed ceramic lid: a short drum with a soft dome.
    b.Cylinder(Mm(0, 34.0f, 0), 11.4f * kMm, 3.2f * kMm, kRewardPink, 36);
    b.Lathe(Mm(0, 37.2f, 0), {{11.4f * kMm, 0}, {10.4f * kMm, 1.3f * kMm}, {6.5f * kMm, 2.3f * kMm}, {0, 2.6f * kMm}}, kRewardPink, 36);
    // The coin slot, and a coin going in.
    b.Box(Mm(0, 39.7f, 0), Mm(9.0f, 0.7f, 1.8f), kSlot);
    Coin(b, Place(Mm(0, 42.4f, 0), {90, 0, 0}), 4.4f * kMm, kRewardGold);
    // Piggy ears on the dome, and a snout on the lid's front.
    for (float side : {-1.0f, 1.0f}) {
        b.SetTransform(Place(Mm(side * 7.0f, 38.4f, 1.5f), {10, 0, -side * 28}));
        b.Lathe(Vec3(0), {{2.6f * kMm, 0}, {1.6f * kMm, 2.2f * kMm}, {0, 3.6f * kMm}}, kRewardPinkDeep, 12);
        b.ResetTransform();
    }
    b.SetTransform(Place(Mm(0, 35.6f, -11.2f), {-90, 0, 0}));
    b.Cylinder(Vec3(0), 3.6f * kMm, 1.4f * kMm, kRewardPinkDeep, 24);
    b.ResetTransform();
    for (float side : {-1.0f, 1.0f}) b.Sphere(Mm(side * 1.3f, 35.6f, -12.65f), Mm(0.6f, 0.9f, 0.2f), kSlot, 6, 10);
}

void BuildTrim(RoomMeshBuilder& b) {
    // A ribbon round the neck with a bow in front.
    b.SetTransform(Place(Mm(0, 32.6f, 0), {90, 0, 0}));
    b.Torus(Vec3(0), 12.2f * kMm, 0.9f * kMm, kRose, 40, 8);
    b.ResetTransform();
    for (float side : {-1.0f, 1.0f}) b.Sphere(Mm(side * 2.8f, 32.8f, -12.8f), Mm(2.6f, 1.7f, 0.9f), kRose, 8, 12);
    b.Sphere(Mm(0, 32.7f, -13.2f), Mm(1.1f, 1.1f, 0.9f), kRewardPinkDeep, 8, 12);
    // A heart label on the glass.
    for (float side : {-1.0f, 1.0f}) b.Sphere(Mm(side * 1.9f, 15.4f, -15.5f), Mm(2.5f, 2.5f, 0.6f), kRewardPinkDeep, 8, 12);
    b.SetTransform(Place(Mm(0, 13.4f, -15.4f), {0, 0, 45}));
    b.Box(Vec3(0), Mm(3.6f, 3.6f, 1.1f), kRewardPinkDeep);
    b.ResetTransform();
}

Node& CoinJarBuild(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode(DayRewardAssets::CoinJar, parent);
    // The pivot is the jar's middle: the model hangs below it by half its height.
    Node& body = scene.CreateNode("Jar_Body", &root);
    body.SetLocalPosition(Vec3(0, -DayRewardAssets::JarHeight * 0.5f, 0));
    RoomMeshBuilder solid;
    BuildCoins(solid);
    BuildLid(solid);
    BuildTrim(solid);
    AddRenderer(scene, body, "Jar_Coins", solid, JarMaterial());

    // Clear rims at the foot and the neck give the glass its outline.
    RoomMeshBuilder rims;
    rims.SetTransform(Place(Mm(0, 0.9f, 0), {90, 0, 0}));
    rims.Torus(Vec3(0), 12.4f * kMm, 1.0f * kMm, kGlassRim, 40, 8);
    rims.SetTransform(Place(Mm(0, 34.0f, 0), {90, 0, 0}));
    rims.Torus(Vec3(0), 11.6f * kMm, 0.9f * kMm, kGlassRim, 40, 8);
    rims.ResetTransform();
    // A long highlight down the front left, and a short one on the right.
    rims.Sphere(Mm(-8.4f, 17.0f, -13.4f), Mm(1.0f, 9.0f, 0.5f), Color(1, 1, 1, 1), 8, 10);
    rims.Sphere(Mm(10.2f, 22.0f, -11.0f), Mm(0.7f, 3.0f, 0.4f), Color(1, 1, 1, 1), 6, 8);
    AddRenderer(scene, body, "Jar_Rims", rims, JarMaterial());

    // The glass, drawn after the coins inside it; its neck meets the lid.
    RoomMeshBuilder glass;
    glass.Lathe(Vec3(0),
                {{0, 0}, {11.0f * kMm, 0}, {13.6f * kMm, 1.6f * kMm}, {15.0f * kMm, 5.0f * kMm}, {15.6f * kMm, 13.0f * kMm},
                 {15.4f * kMm, 22.0f * kMm}, {14.3f * kMm, 28.0f * kMm}, {12.4f * kMm, 31.8f * kMm}, {11.6f * kMm, 34.2f * kMm}},
                Color(1, 1, 1, 1), 40);
    AddRenderer(scene, body, "Jar_Glass", glass, GlassMaterial());
    return root;
}

void Emitter(ParticleSystem& ps, float rate, ParticleFloat life, ParticleFloat speed, ParticleFloat size, Color a, Color b) {
    ParticleMainModule& main = ps.Main();
    main.duration = 1.0f;
    main.looping = true;
    main.startLifetime = life;
    main.startSpeed = speed;
    main.startSize = size;
    main.startRotation = ParticleFloat::Between(0, 360);
    main.startColor = ParticleColor::Between(a, b);
    // Local: the burst grows and shrinks with its anchor's scale and follows the panel.
    main.simulationSpace = ParticleSimulationSpace::Local;
    main.maxParticles = 120;
    ps.SetEmissionRate(rate);
    ps.ColorOverLifetime().enabled = true;
    ps.ColorOverLifetime().start = Color(1, 1, 1, 1);
    ps.ColorOverLifetime().end = Color(1, 1, 1, 0);
}

// Gold glitter twinkling round the jar, coins that pop out of it and fall back, and soft flashes.
Node& CoinEffectBuild(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode(DayRewardAssets::CoinEffect, parent);

    Node& glitter = scene.CreateNode("Glitter", &root);
    auto& g = glitter.AddComponent<ParticleSystem>(std::uint64_t{61});
    Emitter(g, 40.0f, ParticleFloat::Between(0.6f, 1.2f), ParticleFloat::Between(0.04f, 0.14f),
            ParticleFloat::Between(0.05f, 0.1f), Color(1.0f, 0.97f, 0.85f, 1), kRewardGold);
    g.Shape().type = ParticleShapeType::Sphere;
    g.Shape().radius = 0.42f;
    g.Shape().radiusThickness = 0.5f;
    g.SizeOverLifetime().enabled = true;
    g.SizeOverLifetime().start = 1.0f;
    g.SizeOverLifetime().end = 0.2f;
    glitter.AddComponent<ParticleRenderer>();

    Node& coins = scene.CreateNode("Coins", &root);
    coins.SetLocalPosition(Vec3(0, 0.08f, 0));
    auto& c = coins.AddComponent<ParticleSystem>(std::uint64_t{67});
    Emitter(c, 0.0f, ParticleFloat::Between(0.9f, 1.2f), ParticleFloat::Between(1.3f, 1.7f),
            ParticleFloat::Between(0.09f, 0.12f), kRewardGold, Color(1.0f, 0.88f, 0.42f, 1));
    c.Main().gravityModifier = 1.6f;
    c.Emission().bursts = {ParticleBurst{0.0f, 5, 1, 0.01f}, ParticleBurst{0.5f, 4, 1, 0.01f}};
    c.Shape().type = ParticleShapeType::Cone;
    c.Shape().angle = 32.0f;
    c.Shape().radius = 0.06f;
    // The cone opens upwards (+z turned to +y).
    c.Shape().rotation = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
    c.ColorOverLifetime().start = Color(1, 1, 1, 1);
    c.ColorOverLifetime().end = Color(1, 1, 1, 0.3f);
    coins.AddComponent<ParticleRenderer>();

    Node& flashes = scene.CreateNode("Flashes", &root);
    auto& f = flashes.AddComponent<ParticleSystem>(std::uint64_t{71});
    Emitter(f, 5.0f, ParticleFloat::Between(0.35f, 0.55f), 0.0f, ParticleFloat::Between(0.1f, 0.18f),
            Color(1, 1, 0.92f, 0.8f), Color(1.0f, 0.9f, 0.6f, 0.7f));
    f.Shape().type = ParticleShapeType::Sphere;
    f.Shape().radius = 0.3f;
    f.SizeOverLifetime().enabled = true;
    f.SizeOverLifetime().start = 0.3f;
    f.SizeOverLifetime().end = 1.2f;
    flashes.AddComponent<ParticleRenderer>();
    return root;
}
} // namespace

void RegisterDayRewardAssets(AssetCache& cache) {
    cache.RegisterBuilt<Prefab>(DayRewardAssets::CoinJar,
                                [] { return std::make_shared<Prefab>(DayRewardAssets::CoinJar, Prefab::Build(CoinJarBuild)); });
    cache.RegisterBuilt<Prefab>(DayRewardAssets::CoinEffect, [] {
        return std::make_shared<Prefab>(DayRewardAssets::CoinEffect, Prefab::Build(CoinEffectBuild));
    });
}
} // namespace atelier
