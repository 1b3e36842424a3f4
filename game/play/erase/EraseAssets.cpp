/*
 * Builds in code the tool prefab of the erasing step: a root with the draggable part, a painter
 * node and a parent for the cloth bits. RegisterEraseAssets gives the cache a builder under
 * "Erase_Base"; EraseCreate loads it by that name and EraseView finds the parts through
 * EraseBaseNames. BuildEraseBitsGroup makes the group that comes with the template, and EraseView
 * calls it again until there is a group for each garment piece.
 */
#include "game/play/erase/EraseAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"

namespace atelier {
namespace {
void Bits(ParticleSystem& ps, float sizeMin, float sizeMax) {
    auto& main = ps.Main();
    main.playOnAwake = false;
    main.startLifetime = ParticleFloat::Between(0.35f, 0.6f);
    main.startSpeed = ParticleFloat::Between(0.35f, 0.8f);
    main.startSize = ParticleFloat::Between(sizeMin, sizeMax);
    main.startRotation = ParticleFloat::Between(0, 360);
    main.rotationSpeed = ParticleFloat::Between(-360, 360);
    main.gravityModifier = 0.6f;
    // World space lets bits already in the air keep their own path while EraseView moves their
    // parent along with the tool.
    main.simulationSpace = ParticleSimulationSpace::World;
    main.maxParticles = 220;
    // With rate 0 and playOnAwake off, no bits come out until other code asks for them.
    ps.SetEmissionRate(0);
    ps.Shape().type = ParticleShapeType::Cone;
    ps.Shape().angle = 55.0f;
    ps.Shape().radius = 0.015f;
    // Up and out to the sides, then falling: shreds tossed off the dress, not thrown at the camera.
    ps.Shape().rotation = Quat(glm::radians(Vec3(-90, 0, 0)));
    ps.SizeOverLifetime().enabled = true;
    ps.SizeOverLifetime().start = 1.0f;
    ps.SizeOverLifetime().end = 0.4f;
}

Node& BaseBuild(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Erase_Base", parent);
    Node& all = scene.CreateNode(std::string(EraseBaseNames::All), &root);
    Node& model = scene.CreateNode(std::string(EraseBaseNames::Model), &all);
    scene.CreateNode(std::string(EraseBaseNames::OnlyModel), &model);
    Node& hit = scene.CreateNode(std::string(EraseBaseNames::HitScreen), &root);
    auto& decal = hit.AddComponent<DecalPainter>();
    // Rubs alpha only: colour alpha 0 on the alpha channel alone.
    decal.SetRadius(0.06f);
    decal.SetHardness(0.6f);
    decal.SetColor(Color(1, 1, 1, 0));
    decal.SetBlendMode(PaintBlendMode::Replace, Vec4(0, 0, 0, 1));
    hit.AddComponent<ScreenHitPainter>();
    // The particle parent hangs under the root, not under All, so dragging the tool does not carry
    // it; EraseView::Update copies the position over.
    Node& particles = scene.CreateNode(std::string(EraseBaseNames::Particle), &root);
    BuildEraseBitsGroup(scene, &particles);
    return root;
}
} // namespace

// The creation order is a contract: EraseView::Setup fetches the two systems by child index.
Node& BuildEraseBitsGroup(Scene& scene, Node* parent) {
    Node& group = scene.CreateNode("Bits", parent);
    for (int i = 0; i < 2; ++i) {
        Node& n = scene.CreateNode(i == 0 ? "Fine" : "Scraps", &group);
        auto& ps = n.AddComponent<ParticleSystem>(std::uint64_t{61} + static_cast<std::uint64_t>(i));
        Bits(ps, i == 0 ? 0.004f : 0.008f, i == 0 ? 0.008f : 0.014f);
        n.AddComponent<ParticleRenderer>();
    }
    return group;
}

void RegisterEraseAssets(AssetCache& cache) {
    cache.RegisterBuilt<Prefab>("Erase_Base", [] { return std::make_shared<Prefab>("Erase_Base", &BaseBuild); });
}
} // namespace atelier
