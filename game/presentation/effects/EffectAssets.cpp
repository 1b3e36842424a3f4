/*
 * Registers the code-built effect templates with the asset cache: three praise words, a success
 * burst and an unlock burst for the UI, and two particle effects for the 3D scene. Each
 * registration stores a factory; when it runs, a UI template loads its sprites and captures them
 * in the function that builds its nodes. The UI effects share Picture for their images and Ring
 * for handing flying pieces to an EffectBurst, while the particle effects share their settings
 * through Sparkle and need no atlas.
 */
#include "game/presentation/effects/EffectAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/presentation/effects/EffectBurst.hpp"
#include "game/presentation/effects/EffectPop.hpp"
#include "game/presentation/effects/Rotate.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace atelier {
namespace {
// The shop's pastel palette: the praise outlines and the burst tints.
const Color kPastelPink(1.0f, 0.55f, 0.72f, 1);
const Color kPastelSky(0.45f, 0.72f, 0.98f, 1);
const Color kPastelMint(0.42f, 0.84f, 0.68f, 1);
const Color kPastelGold(1.0f, 0.83f, 0.36f, 1);
const Color kPastelCream(1.0f, 0.97f, 0.88f, 1);
// One outline per praise word, by the same index as PraiseWords. It copies the colours above when
// it is initialised, so it has to stay below them.
const std::array<Color, 3> kPraiseOutline{kPastelPink, kPastelSky, kPastelMint};

// Pictures the UI effects are made of, cut from the UI atlas once per template.
struct EffectSprites {
    // LoadSprites fills these by position, so a change of order here needs the same change in its
    // return statement.
    Sprite star, heart, sparkle, glow, coin;
};

EffectSprites LoadSprites(AssetCache& cache) {
    SpriteAtlas::EnsureAssetKind(cache);
    ResourceLoader loader(cache);
    auto atlas = loader.Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
    // Sprites share their page with the atlas, so they stay drawable after the loader lets go.
    return {atlas->Get("Icon_Star"), atlas->Get("Icon_Heart"), atlas->Get("Icon_Sparkle"), atlas->Get("Light_Glow"),
            atlas->Get("Icon_Coin")};
}

// makeBuild runs inside the factory, not at registration, so the atlas is not loaded until the
// cache runs that factory. The name is captured by value because callers pass temporary strings.
void AddTemplate(AssetCache& cache, const std::string& name, std::function<Prefab::Build()> makeBuild) {
    cache.RegisterBuilt<Prefab>(name, [name, makeBuild = std::move(makeBuild)] {
        return std::make_shared<Prefab>(name, makeBuild());
    });
}

Node& EffectUiRoot(Scene& scene, Node* parent, const std::string& name, Vec2 size) {
    Node& root = scene.CreateNode(name, parent);
    root.AddComponent<RectTransform>(RectTransform::Center, RectTransform::Center, RectTransform::Center, size);
    return root;
}

Image& Picture(Node& parent, const char* name, const Sprite& sprite, Color color, Vec2 size) {
    // Effects lie over live UI, so their pictures must not take the pointer from what is beneath.
    Image& img = UiBuilder::AddImage(parent, name, UiPlace::At({0, 0}, size), sprite, color);
    img.SetRaycastTarget(false);
    img.SetPreserveAspect(true);
    return img;
}

// One ring of pieces around the centre; `turn` offsets the ring so two rings interleave.
// The coloured pictures keep their own colours; only the white sparkle takes the tints, in turn.
void Ring(EffectBurst& burst, Node& parent, int count, const Sprite* const* sprites, int spriteCount,
          const Color* sparkleTints, int tintCount, float reach, float size, float delay, float turn,
          const Sprite& sparkle) {
    // Counts only the white pieces, so the tints follow each other without gaps. In the outer
    // success ring the sparkles are pieces 3, 7 and 11, and they take tints 0, 1 and 2.
    int tint = 0;
    for (int i = 0; i < count; ++i) {
        const float a = glm::radians(turn + 360.0f * static_cast<float>(i) / static_cast<float>(count));
        const Sprite& sprite = *sprites[i % spriteCount];
        const bool white = sprite.name == sparkle.name;
        const Color color = white ? sparkleTints[tint++ % tintCount] : Color(1, 1, 1, 1);
        // Made one unit square; the wanted size travels in piece.size instead.
        Image& img = Picture(parent, "Piece", sprite, color, Vec2(1, 1));
        EffectBurst::Piece piece;
        // The burst gets plain pointers. Each caller puts the burst on the same node that parents
        // the pieces, so both belong to one subtree.
        piece.node = &img.GetNode();
        piece.graphic = &img;
        piece.direction = Vec2(std::cos(a), std::sin(a));
        // Alternating values keep the ring from looking mechanical. With reach 1.2 and size 0.2,
        // piece 0 gets 1.2, 0.23 and spin 140, while piece 1 gets 0.936, 0.18 and spin -140.
        piece.reach = reach * (i % 2 == 0 ? 1.0f : 0.78f);
        piece.size = size * (i % 3 == 0 ? 1.15f : 0.9f);
        piece.spin = (i % 2 == 0 ? 1.0f : -1.0f) * 140.0f;
        piece.delay = delay;
        burst.AddPiece(piece);
    }
}

// A praise word: the word with a soft glow behind it and a few sparkles that spring out of it.
Prefab::Build PraiseBuild(EffectSprites sprites, int index) {
    // The sprites are captured by value, since this function is kept and run after the caller's
    // copy is gone.
    return [sprites, index](Scene& scene, Node* parent) -> Node& {
        const std::string name = "Effect_Text_" + std::to_string(index + 1);
        // Template units are 1/1000 of a canvas unit: the effect panel scales praise by 1000.
        Node& root = EffectUiRoot(scene, parent, name, Vec2(0.6f, 0.16f));
        root.AddComponent<FadeGroup>(1.0f);

        // Created before the sparkles and the word so that it lies behind them.
        Picture(root, "Glow", sprites.glow, Color(1.0f, 0.98f, 0.92f, 0.45f), Vec2(0.5f, 0.5f));

        // The burst has a node of its own, so its pieces stay apart from the word, while the pop
        // and the fade group sit on the root above both.
        Node& sparkles = UiBuilder::AddRect(root, "Sparkles", UiPlace::At({0, 0}, {0, 0})).GetNode();
        auto& burst = sparkles.AddComponent<EffectBurst>(EffectBurst::Timing{0.6f, 0.5f, 0.4f});
        const Sprite* pics[] = {&sprites.sparkle, &sprites.star};
        const Color tints[] = {kPastelCream, kPastelGold, kPraiseOutline[index]};
        // Sparkles and stars alternate, so the sparkles are pieces 0, 2 and 4 and show cream, gold
        // and the word's outline colour once each.
        Ring(burst, sparkles, 6, pics, 2, tints, 3, 0.26f, 0.045f, 0.12f, 15.0f, sprites.sparkle);

        Text& text = UiBuilder::AddText(root, "Word", UiPlace::Fill(), std::string(PraiseWords[index]), 0.1f,
                                        Color(1, 1, 1, 1));
        text.SetBold(true);
        // In template units like the rest: at the panel's scale of 1000 the outline is 9 canvas
        // units and the 0.1 lettering is 100.
        text.SetOutline(0.009f, kPraiseOutline[index]);
        text.SetRaycastTarget(false);

        root.AddComponent<EffectPop>();
        return root;
    };
}

// The level-success burst: a warm glow and two rings of stars, hearts and sparkles.
Prefab::Build SuccessBuild(EffectSprites sprites) {
    return [sprites](Scene& scene, Node* parent) -> Node& {
        // Template units are 1/400 of a canvas unit.
        Node& root = EffectUiRoot(scene, parent, "Effect_Success_UI", Vec2(0, 0));
        Image& glow = Picture(root, "Glow", sprites.glow, Color(kPastelGold.r, kPastelGold.g, kPastelGold.b, 0.85f), Vec2(1.6f, 1.6f));
        auto& burst = root.AddComponent<EffectBurst>(EffectBurst::Timing{0.9f, 0.7f, 0.7f});
        burst.SetGlow(glow.GetNode(), glow, 1.0f);
        const Sprite* outer[] = {&sprites.star, &sprites.heart, &sprites.star, &sprites.sparkle};
        const Color outerTints[] = {kPastelSky, kPastelCream, kPastelPink};
        // Stars fall on the even pieces, which have the full reach, so they fly furthest: 1.2
        // units, or 480 canvas units. Hearts and sparkles stop at 78 percent of that.
        Ring(burst, root, 14, outer, 4, outerTints, 3, 1.2f, 0.2f, 0.0f, 0.0f, sprites.sparkle);
        const Sprite* inner[] = {&sprites.sparkle, &sprites.heart};
        const Color innerTints[] = {kPastelCream, kPastelMint, kPastelGold};
        // Ten pieces stand 36 degrees apart, and the turn of 18 is half a step. This ring also
        // starts 0.15 later than the outer one.
        Ring(burst, root, 10, inner, 2, innerTints, 3, 0.7f, 0.13f, 0.15f, 18.0f, sprites.sparkle);
        return root;
    };
}

// The unlock burst: a quick golden flash with coins and sparkles.
Prefab::Build UnlockBuild(EffectSprites sprites) {
    return [sprites](Scene& scene, Node* parent) -> Node& {
        Node& root = EffectUiRoot(scene, parent, "Effect_Unlock", Vec2(0, 0));
        Image& glow = Picture(root, "Glow", sprites.glow, Color(1.0f, 0.92f, 0.6f, 0.9f), Vec2(1.2f, 1.2f));
        auto& burst = root.AddComponent<EffectBurst>(EffectBurst::Timing{0.6f, 0.55f, 0.5f});
        burst.SetGlow(glow.GetNode(), glow, 0.9f);
        const Sprite* pics[] = {&sprites.sparkle, &sprites.star, &sprites.coin};
        const Color tints[] = {kPastelCream, kPastelGold};
        // Twelve pieces over three pictures give four of each. The sparkles are pieces 0, 3, 6 and
        // 9, which are also the ones Ring enlarges, and they alternate cream and gold.
        Ring(burst, root, 12, pics, 3, tints, 2, 0.55f, 0.11f, 0.0f, 0.0f, sprites.sparkle);
        return root;
    };
}

void Sparkle(ParticleSystem& ps, Color a, Color b, float rate, ParticleFloat life, ParticleFloat speed,
             ParticleFloat size) {
    ParticleMainModule& main = ps.Main();
    main.duration = 1.0f;
    main.looping = true;
    main.startLifetime = life;
    main.startSpeed = speed;
    main.startSize = size;
    main.startRotation = ParticleFloat::Between(0, 360);
    main.rotationSpeed = ParticleFloat::Between(-180, 180);
    main.startColor = ParticleColor::Between(a, b);
    // Particles stay where they were emitted when the emitter moves on; both the scissors' trail
    // and the VIP spiral depend on this.
    main.simulationSpace = ParticleSimulationSpace::World;
    // Well above what the callers reach: the fullest emitter makes 26 a second living up to 1.6
    // seconds, about 42 at once.
    main.maxParticles = 200;
    ps.SetEmissionRate(rate);
    ps.ColorOverLifetime().enabled = true;
    // White at both ends leaves the start colour's hue alone; only the alpha falls.
    ps.ColorOverLifetime().start = Color(1, 1, 1, 1);
    ps.ColorOverLifetime().end = Color(1, 1, 1, 0);
    ps.SizeOverLifetime().enabled = true;
    ps.SizeOverLifetime().start = 1.0f;
    ps.SizeOverLifetime().end = 0.2f;
}

// Glitter that trails the scissors while they cut (the cutting step plays and stops it).
Node& ScissorBuild(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Effect_Scissor", parent);
    auto& ps = root.AddComponent<ParticleSystem>(std::uint64_t{31});
    Sparkle(ps, kPastelCream, kPastelGold, 36.0f, ParticleFloat::Between(0.35f, 0.7f), ParticleFloat::Between(0.05f, 0.2f),
            ParticleFloat::Between(0.012f, 0.03f));
    ps.Shape().type = ParticleShapeType::Sphere;
    ps.Shape().radius = 0.012f;
    root.AddComponent<ParticleRenderer>();
    return root;
}

// Gold glitter that spirals up around a VIP customer: the emitter sits off-centre on a spinning
// root, so the trail it leaves in world space winds upwards.
Node& VipMoneyBuild(Scene& scene, Node* parent) {
    Node& root = scene.CreateNode("Effect_VipMoney", parent);
    root.AddComponent<Rotate>();
    // The emitters sit on opposite sides of the axis, the second 0.4 higher, so their trails wind
    // half a turn apart.
    const Vec3 offsets[] = {Vec3(0.28f, 0, 0), Vec3(-0.28f, 0.4f, 0)};
    for (int i = 0; i < 2; ++i) {
        Node& emitter = scene.CreateNode(i == 0 ? "Coins" : "Glitter", &root);
        emitter.SetLocalPosition(offsets[i]);
        auto& ps = emitter.AddComponent<ParticleSystem>(std::uint64_t{47} + static_cast<std::uint64_t>(i));
        if (i == 0)
            Sparkle(ps, kPastelGold, Color(1.0f, 0.7f, 0.2f, 1), 26.0f, ParticleFloat::Between(1.0f, 1.6f),
                    ParticleFloat::Between(0.25f, 0.45f), ParticleFloat::Between(0.06f, 0.1f));
        else
            Sparkle(ps, kPastelCream, kPastelGold, 30.0f, ParticleFloat::Between(0.8f, 1.2f), ParticleFloat::Between(0.15f, 0.3f),
                    ParticleFloat::Between(0.025f, 0.045f));
        // Upwards, in a narrow cone.
        ps.Shape().type = ParticleShapeType::Cone;
        ps.Shape().angle = 12.0f;
        ps.Shape().radius = 0.03f;
        // The cone opens along +z, and -90 degrees about x turns that to +y. The emitters circle
        // but do not rise, so the climb comes from the start speed alone: at most 0.45 * 1.6 =
        // 0.72 units for the coins.
        ps.Shape().rotation = Quat(glm::radians(Vec3(-90, 0, 0)));
        emitter.AddComponent<ParticleRenderer>();
    }
    return root;
}
} // namespace

void RegisterEffectAssets(AssetCache& cache) {
    // The count must match PraiseWords and kPraiseOutline, which PraiseBuild indexes with i. Names
    // count from 1, so i = 0 registers "Effect_Text_1", the name PraiseBuild also gives its root.
    for (int i = 0; i < 3; ++i)
        AddTemplate(cache, "Effect_Text_" + std::to_string(i + 1),
                    [&cache, i]() -> Prefab::Build { return PraiseBuild(LoadSprites(cache), i); });
    AddTemplate(cache, "Effect_Success_UI", [&cache]() -> Prefab::Build { return SuccessBuild(LoadSprites(cache)); });
    AddTemplate(cache, "Effect_Unlock", [&cache]() -> Prefab::Build { return UnlockBuild(LoadSprites(cache)); });
    // With no sprites to load first, the factory just hands over the build function itself.
    AddTemplate(cache, "Effect_Scissor", []() -> Prefab::Build { return &ScissorBuild; });
    AddTemplate(cache, "Effect_VipMoney", []() -> Prefab::Build { return &VipMoneyBuild; });
}
} // namespace atelier
