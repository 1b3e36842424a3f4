/*
 * Builds the ironing step's content in code and registers it under names with the asset cache. A
 * height function of folds, creases and ripple is turned into a normal map by measuring its slope
 * at each texel, and the brush paints the flat normal over that map, so wrinkles disappear where
 * it passes. The base template is one node tree whose view is handed pointers to its parts at the
 * end. Its particle systems share one setup helper and then override what differs, so those
 * overrides must follow the helper call.
 */
#include "game/play/iron/IronAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/iron/IronView.hpp"

#include <cmath>

namespace atelier {
namespace {

// Height of the cloth's wrinkles at uv (u, v), in units of the texture; its slope gives the normal.
float Wrinkles(float u, float v) {
    float h = 0;
    // Long soft folds hanging down the garment, each a little slanted.
    const float folds[][3] = {{0.07f, 0.08f, 1.0f}, {0.19f, -0.06f, 0.8f}, {0.31f, 0.05f, 1.1f}, {0.44f, -0.1f, 0.7f},
                              {0.58f, 0.07f, 1.0f}, {0.69f, -0.04f, 0.9f}, {0.83f, 0.09f, 1.2f}, {0.94f, -0.07f, 0.8f}};
    // Each row is the fold's u at v = 0, its slant and its height. The first fold's middle at v =
    // 0.5 lies at u = 0.07 + 0.08 * 0.5 = 0.11. As 0.0009 is 0.03 squared, a fold drops to about
    // 37% of its height 0.03 to either side.
    for (const auto& f : folds) {
        const float d = u - (f[0] + f[1] * v);
        // Far from a fold its term is exactly 0 in floats; skipping it saves the underflowing exp,
        // most of the map's cost.
        if (const float a = -d * d / 0.0009f; a > -104.0f) h += f[2] * std::exp(a);
    }
    // Sharp creases pressed in across, as from being folded in a drawer.
    const float creases[][3] = {{0.22f, 0.3f, 1.0f}, {0.47f, -0.25f, 0.8f}, {0.71f, 0.2f, 0.9f}, {0.36f, 0.1f, 0.6f}};
    // Each row is the crease's v at u = 0.5, its slant and its depth: the first reaches v = 0.22 +
    // 0.3 * 0.5 = 0.37 at the right edge. The plain distance in the exponent, not its square,
    // gives a sharp V where the folds are round.
    for (const auto& c : creases) {
        const float d = v - (c[0] + c[1] * (u - 0.5f));
        h -= c[2] * 0.7f * std::exp(-std::abs(d) / 0.012f);
    }
    // A fine ripple everywhere.
    h += 0.08f * std::sin(u * 2 * kPi * 23) * std::sin(v * 2 * kPi * 17);
    // The ripple fits whole periods into the texture (23 and 17), but folds and creases do not
    // wrap, so the map would show a seam if tiled.
    return h;
}

// Sets what the three systems have in common and leaves the emitter's shape to the caller. Playing
// on awake is off here, so a system that should run by itself has to turn it on afterwards.
void Steam(ParticleSystem& ps, float rate, ParticleFloat life, ParticleFloat speed, ParticleFloat size, float alpha) {
    ParticleMainModule& main = ps.Main();
    main.duration = 1.0f;
    main.looping = true;
    main.playOnAwake = false;
    main.startLifetime = life;
    main.startSpeed = speed;
    main.startSize = size;
    main.startRotation = ParticleFloat::Between(0, 360);
    main.rotationSpeed = ParticleFloat::Between(-60, 60);
    main.startColor = ParticleColor::Between(Color(1, 1, 1, alpha), Color(0.92f, 0.96f, 1.0f, alpha * 0.8f));
    // In world space the puffs stay where they were given off while the iron moves on, instead of
    // being dragged along with it.
    main.simulationSpace = ParticleSimulationSpace::World;
    // Room to spare: the steady steam, at 34 a second living up to 0.9 seconds, has about 31 puffs
    // alive.
    main.maxParticles = 120;
    ps.SetEmissionRate(rate);
    ps.ColorOverLifetime().enabled = true;
    ps.ColorOverLifetime().start = Color(1, 1, 1, 1);
    ps.ColorOverLifetime().end = Color(1, 1, 1, 0);
    ps.SizeOverLifetime().enabled = true;
    ps.SizeOverLifetime().start = 0.6f;
    ps.SizeOverLifetime().end = 1.8f;
}

Node& BuildBase(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode(IronAssets::BaseTemplate, parent);
    auto& view = root.AddComponent<IronView>();
    Node& all = scene.CreateNode("All", &root);
    Node& model = scene.CreateNode("Model", &all);
    Node& only = scene.CreateNode("OnlyModel", &model);
    Node& hit = scene.CreateNode("HitScreen", &all);
    hit.AddComponent<DecalPainter>().SetBrush(IronAssets::Brush());
    auto& painter = hit.AddComponent<ScreenHitPainter>();
    Node& particles = scene.CreateNode("Particle", &all);
    // Where the sole meets the cloth, a little in front of the iron.
    particles.SetLocalPosition(Vec3(0, 0.0f, 0.02f));

    Node& steam = scene.CreateNode("Steam", &particles);
    auto& s = steam.AddComponent<ParticleSystem>(std::uint64_t{61});
    Steam(s, 34, ParticleFloat::Between(0.5f, 0.9f), ParticleFloat::Between(0.08f, 0.22f),
          ParticleFloat::Between(0.025f, 0.05f), 0.7f);
    s.Shape().type = ParticleShapeType::Cone;
    s.Shape().angle = 35;
    s.Shape().radius = 0.04f;
    s.Shape().rotation = Quat(glm::radians(Vec3(-90, 0, 0))); // rises
    steam.AddComponent<ParticleRenderer>();

    Node& jet = scene.CreateNode("Jet", &particles);
    auto& j = jet.AddComponent<ParticleSystem>(std::uint64_t{67});
    // A rate of 0 leaves the jet to its bursts alone: 18 puffs at once and 10 more at 0.12
    // seconds, which must fall inside the 0.3 second duration.
    Steam(j, 0, ParticleFloat::Between(0.4f, 0.7f), ParticleFloat::Between(0.35f, 0.6f),
          ParticleFloat::Between(0.03f, 0.06f), 0.85f);
    j.Main().looping = false;
    j.Main().duration = 0.3f;
    j.Emission().bursts = {ParticleBurst{0.0f, 18, 1, 0.01f}, ParticleBurst{0.12f, 10, 1, 0.01f}};
    j.Shape().type = ParticleShapeType::Cone;
    j.Shape().angle = 18;
    j.Shape().radius = 0.02f;
    j.Shape().rotation = Quat(glm::radians(Vec3(-60, 0, 0)));
    jet.AddComponent<ParticleRenderer>();

    Node& drip = scene.CreateNode("Drip", &particles);
    drip.SetLocalPosition(Vec3(0, 0.1f, 0.0f));
    auto& d = drip.AddComponent<ParticleSystem>(std::uint64_t{71});
    Steam(d, 2.5f, ParticleFloat::Between(0.6f, 0.9f), ParticleFloat::Between(0.0f, 0.02f),
          ParticleFloat::Between(0.008f, 0.012f), 0.9f);
    // Unlike steam and jet, the drops start by themselves. They also fall under a little gravity
    // and shrink over their life where steam swells.
    d.Main().playOnAwake = true;
    d.Main().gravityModifier = 0.12f;
    d.Main().startColor = ParticleColor::Between(Color(0.75f, 0.88f, 1.0f, 0.95f), Color(0.9f, 0.96f, 1.0f, 0.9f));
    d.SizeOverLifetime().start = 1.0f;
    d.SizeOverLifetime().end = 0.7f;
    d.Shape().type = ParticleShapeType::Sphere;
    d.Shape().radius = 0.01f;
    drip.AddComponent<ParticleRenderer>();

    // The view finds its parts through these pointers, not by node name; IronAutoplay, for one,
    // locates the iron on screen through mOnlyModel.
    view.mRoot = &root;
    view.mAll = &all;
    view.mModel = &model;
    view.mOnlyModel = &only;
    view.mHitScreen = &painter;
    view.mParticle = &particles;
    return root;
}
} // namespace

std::shared_ptr<Texture> IronAssets::MakeCreaseNormalMap() {
    const int n = CreaseSize;
    auto tex = std::make_shared<Texture>(CreaseTexture, n, n, TextureFormat::RGBA8);
    auto& px = tex->Pixels();
    const float e = 1.0f / float(n);
    // A fold of height 1 is at most about 28.6 steep, which becomes a tilt of 1.2 against z = 1,
    // roughly 50 degrees. A larger factor makes all wrinkles look deeper.
    const float strength = 0.042f; // slope to normal tilt
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (float(x) + 0.5f) * e, v = (float(y) + 0.5f) * e;
            // Central difference: the heights one texel to either side, over the distance between
            // them. Wrinkles() is defined outside 0..1 too, so border texels need no special case.
            // That makes four calls a texel, 262144 for the map.
            const float dx = (Wrinkles(u + e, v) - Wrinkles(u - e, v)) / (2 * e);
            const float dy = (Wrinkles(u, v + e) - Wrinkles(u, v - e)) / (2 * e);
            // A slight lean everywhere keeps even the flattest stretch apart from pressed cloth.
            Vec3 normal = glm::normalize(Vec3(-dx * strength + 0.09f, -dy * strength + 0.07f, 1.0f));
            const std::size_t i = (std::size_t(y) * std::size_t(n) + std::size_t(x)) * 4;
            // Maps -1..1 to 0..255: a component of 0 becomes 127.5 and rounds to 128, close to the
            // brush's 0.5.
            px[i + 0] = static_cast<std::uint8_t>(std::lround((normal.x * 0.5f + 0.5f) * 255));
            px[i + 1] = static_cast<std::uint8_t>(std::lround((normal.y * 0.5f + 0.5f) * 255));
            px[i + 2] = static_cast<std::uint8_t>(std::lround((normal.z * 0.5f + 0.5f) * 255));
            px[i + 3] = 255;
        }
    return tex;
}

PaintBrush IronAssets::Brush() {
    PaintBrush b;
    // The pressed cloth: a flat normal, blended in as a vector (the kit's normal-map conversion).
    b.color = Color(0.5f, 0.5f, 1.0f, 1.0f);
    b.mode = PaintBlendMode::Replace;
    // Only the three normal components are painted; alpha keeps the 255 the map was made with.
    b.channels = Vec4(1, 1, 1, 0);
    b.radius = 0.07f;
    b.hardness = 0.55f;
    b.group = PaintGroup;
    return b;
}

void IronAssets::Register(AssetCache& cache) {
    cache.RegisterBuilt<Texture>(CreaseTexture, [] { return MakeCreaseNormalMap(); });
    cache.RegisterBuilt<Prefab>(BaseTemplate, [] {
        // The prefab holds a function rather than finished nodes: BuildBase makes the tree in
        // whichever scene and under whichever parent it is handed.
        return std::make_shared<Prefab>(BaseTemplate, [](Scene& scene, Node* parent) -> Node& { return BuildBase(scene, parent); });
    });
}
} // namespace atelier
