/*
 * Cuts clothes around the same torso rings and bones that shape the body, a little wider than the
 * skin, and returns them as separate named pieces. Build picks the parts for the style's cut, and
 * a Cutter holding the build's shape, bones and weights adds each part as a tube to a builder and
 * skins it straight away. Finish then takes the mesh out of the builder. Changes to the limb sizes
 * in CharacterMeshes::Body must be repeated here by hand, while the torso follows through TorsoAt.
 */
#include "game/presentation/characters/GarmentMeshes.hpp"

#include "game/presentation/characters/CharacterMeshes.hpp"
#include "game/presentation/characters/LoftBuilder.hpp"
#include "game/presentation/characters/SkinWeights.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace atelier {
namespace {
constexpr float kEase = 0.012f; // cloth stands this far off the skin

// Mixes another weighting into vertex v's: share of `other` in the result; the four strongest
// bones are kept and the weights made to sum to 1 again.
void BlendWeights(Mesh& m, std::size_t v, const std::array<std::uint8_t, 4>& otherIdx, const Vec4& otherWt, float share) {
    // Keyed by bone, so a bone present in both weightings is summed rather than listed twice. With
    // share 0.25, weights of 0.6 on bone 0 and 0.4 on bone 1 mixed with 1.0 on bone 0 give 0.70
    // and 0.30.
    std::map<std::uint8_t, float> w;
    for (int k = 0; k < 4; ++k) {
        w[m.boneIndices[v][static_cast<std::size_t>(k)]] += m.boneWeights[v][k] * (1.0f - share);
        w[otherIdx[static_cast<std::size_t>(k)]] += otherWt[k] * share;
    }
    std::vector<std::pair<float, std::uint8_t>> sorted;
    // Unused slots carry weight 0 and are dropped here, so they cannot take one of the four
    // places.
    for (const auto& [bone, weight] : w)
        if (weight > 0) sorted.push_back({weight, bone});
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Up to eight bones can meet here but a vertex holds four. The sum is taken after the cut, so
    // the weights that remain are scaled up to make good what was dropped.
    sorted.resize(std::min<std::size_t>(sorted.size(), 4));
    float sum = 0;
    for (const auto& e : sorted) sum += e.first;
    std::array<std::uint8_t, 4> idx{0, 0, 0, 0};
    Vec4 wt(0);
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        idx[k] = sorted[k].second;
        wt[static_cast<int>(k)] = sorted[k].first / sum;
    }
    m.boneIndices[v] = idx;
    m.boneWeights[v] = wt;
}

// The centre stays where it is, so the cloth gains the same room on both sides and at front and
// back.
TubeKey Loose(TubeKey k, float extra) {
    k.side += extra;
    k.depth += extra;
    return k;
}

// Keeps only a reference to the style, which must outlive the Cutter.
struct Cutter {
    const GarmentStyle& style;
    // The members initialise in the order they are declared, and each is made from the one before:
    // shape from the style, bones from the shape, weights from the bones. Reordering them would
    // read a member before it exists.
    BodyShape shape = BipedSkeleton::ShapeOf(style.build);
    std::vector<BoneDefinition> defs = BipedSkeleton::Definitions(shape);
    SkinWeights skin{defs};

    Vec3 At(const std::string& bone) const { return BipedSkeleton::RestPosition(defs, bone); }

    // Bodice from hemHeight (above the pelvis) over the shoulders to the neckline.
    void Bodice(LoftBuilder& b, float hemHeight, UvRect uv) const {
        std::vector<TubeKey> keys;
        // Stops short of 0.41 to leave room before the shoulder ring at 0.45. A hem at 0.10 gives
        // six rings, from 0.10 to 0.40.
        for (float dy = hemHeight; dy < 0.41f; dy += 0.06f) keys.push_back(Loose(CharacterMeshes::TorsoAt(shape, dy), kEase));
        const TubeKey top = CharacterMeshes::TorsoAt(shape, 0.45f);
        // The angle at which the cloth stops climbing the shoulder dome. At waist scale 1 a round
        // neckline ends with a half-width of about 0.094, any other at about 0.129, so the round
        // one closes nearer the neck.
        const float reach = style.neckline == Neckline::Round ? 0.98f : 0.62f;
        for (int i = 0; i <= 4; ++i) {
            const float a = reach * static_cast<float>(i) / 4.0f;
            // The rings climb a quarter ellipse of the same height as the dome on the body's
            // torso, ShoulderDome times the shoulder half-width, so cloth and skin curve together.
            const float h = top.side * CharacterMeshes::ShoulderDome * std::sin(a);
            // A little more ease over the shoulders, where the spline cuts the skin's dome closest.
            const float ease = kEase * 1.6f;
            keys.push_back({top.centre + Vec3(0, h + ease * std::sin(a), 0), top.side * std::cos(a) + ease,
                            top.depth * std::cos(a) + ease});
        }
        TubeOptions o;
        o.segments = 32;
        o.ringsPerSpan = 3;
        // Neither end is rounded off, as the body has to pass through both the hem and the
        // neckline.
        o.roundStart = o.roundEnd = false;
        o.uv = uv;
        const std::size_t first = b.VertexCount();
        b.AddTube(keys, o);
        skin.Assign(b.Target(), first, b.VertexCount(),
                    {"Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1", "Bip001 Spine2", "Bip001 L Clavicle",
                     "Bip001 R Clavicle", "Bip001 Neck"});
    }

    void Sleeves(LoftBuilder& b, UvRect left, UvRect right) const {
        if (style.sleeve == Sleeve::None) return;
        for (float s : {-1.0f, 1.0f}) {
            const Vec3 u = At("Bip001 " + BoneSide(s) + " UpperArm"), e = At("Bip001 " + BoneSide(s) + " Forearm"),
                       w = At("Bip001 " + BoneSide(s) + " Hand");
            // The first ring is the shoulder ring of the arm in CharacterMeshes::Body plus the
            // ease; if that arm changes, this must follow or the skin shows through.
            std::vector<TubeKey> keys = {{u + Vec3(-s * 0.01f, 0.01f, 0), 0.050f + kEase, 0.048f + kEase}};
            if (style.sleeve == Sleeve::Short) {
                keys.push_back({glm::mix(u, e, 0.3f), 0.046f + kEase, 0.044f + kEase});
                // A short sleeve ends just past the middle of the upper arm and stands wider
                // there, with 1.8 times the usual ease. Any style that is neither None nor Short
                // takes the long branch, which ends nine tenths of the way to the wrist.
                keys.push_back({glm::mix(u, e, 0.55f), 0.046f + kEase * 1.8f, 0.044f + kEase * 1.8f});
            } else {
                keys.push_back({glm::mix(u, e, 0.5f), 0.042f + kEase, 0.040f + kEase});
                keys.push_back({e, 0.034f + kEase, 0.033f + kEase});
                keys.push_back({glm::mix(e, w, 0.9f), 0.030f + kEase * 1.6f, 0.028f + kEase * 1.6f});
            }
            TubeOptions o;
            o.sideHint = {0, 0, 1};
            o.roundEnd = false;
            o.capLength = 0.8f;
            o.uv = s > 0 ? right : left;
            const std::size_t first = b.VertexCount();
            b.AddTube(keys, o);
            skin.Assign(b.Target(), first, b.VertexCount(),
                        {"Bip001 Spine2", "Bip001 " + BoneSide(s) + " Clavicle", "Bip001 " + BoneSide(s) + " UpperArm",
                         "Bip001 " + BoneSide(s) + " Forearm", "Bip001 " + BoneSide(s) + " Hand"});
        }
    }

    // A bell from the waist: snug over the hips, widening to the hem.
    void Skirt(LoftBuilder& b, UvRect uv) const {
        // The waist has more ease than the bodice, which reaches below it, so the skirt lies
        // outside the top where they overlap.
        const TubeKey waist = Loose(CharacterMeshes::TorsoAt(shape, 0.15f), kEase * 1.7f);
        TubeKey hips = Loose(CharacterMeshes::TorsoAt(shape, -0.03f), kEase * 1.5f);
        // Wide enough for the tops of the thighs, which round out past the hips on a slim build.
        hips.side = std::max(hips.side, 0.185f);
        // Heights here are measured from the pelvis, and skirtLength counts from the waist at
        // 0.15. It has to exceed 0.18, or the hem would rise above the hip ring at -0.03 and the
        // rings would run out of order.
        const float hemY = 0.15f - style.skirtLength;
        const Vec3 pelvis = At("Bip001 Pelvis");
        // Decides whether the skirt is long enough for a middle ring. A length of 0.50 puts the
        // hem at -0.35 and adds a ring at -0.20; a length of 0.25 puts it at -0.10 and adds none,
        // since the rings would crowd.
        const float below = std::max(hemY + 0.03f, -0.05f);
        std::vector<TubeKey> keys = {waist, Loose(CharacterMeshes::TorsoAt(shape, 0.06f), kEase * 1.6f), hips};
        if (hemY < below - 0.06f)
            keys.push_back({pelvis + Vec3(0, glm::mix(below, hemY, 0.5f), 0), hips.side + style.flare * 0.45f,
                            hips.depth + style.flare * 0.35f});
        keys.push_back({pelvis + Vec3(0, hemY, 0), hips.side + style.flare, hips.depth + style.flare * 0.8f});
        TubeOptions o;
        o.segments = 40;
        o.roundStart = o.roundEnd = false;
        o.uv = uv;
        const std::size_t first = b.VertexCount();
        b.AddTube(keys, o);
        const float top = pelvis.y - 0.03f;
        // The thighs take over fully 60 percent of the way from the hips to the hem: for a hem at
        // -0.35 that is 0.222 below the pelvis. The minimum of 0.05 keeps the change gradual on a
        // very short skirt.
        SkinFromHips(b.Target(), first, top, top - std::max(0.6f * (top - (pelvis.y + hemY)), 0.05f));
    }

    // Over the hips a skirt or the seat of trousers moves with the body only, as the bodice under
    // it does; the thighs take over from `top` down to `full`. Weighted to the thighs right up to
    // the waist, a weight shift pulled the waistband in at one hip and the top showed through.
    void SkinFromHips(Mesh& m, std::size_t first, float top, float full) const {
        // Both passes run to the end of the mesh, so this must be called before another tube is
        // added to the same builder.
        skin.Assign(m, first, m.positions.size(), {"Bip001 Pelvis", "Bip001 Spine"});
        const auto from = static_cast<std::ptrdiff_t>(first);
        // The second pass writes over the same vertices, so the body-only weights are copied out
        // first. The copies start at 0, hence the v - first below.
        const std::vector<std::array<std::uint8_t, 4>> rigidIdx(m.boneIndices.begin() + from, m.boneIndices.end());
        const std::vector<Vec4> rigidWt(m.boneWeights.begin() + from, m.boneWeights.end());
        skin.Assign(m, first, m.positions.size(), {"Bip001 Pelvis", "Bip001 Spine", "Bip001 L Thigh", "Bip001 R Thigh"});
        for (std::size_t v = first; v < m.positions.size(); ++v) {
            // k is 0 at top and above, and 1 at full and below, so full must be the lower height.
            // Halfway between them the two weightings count equally.
            const float k = glm::smoothstep(top, full, m.positions[v].y);
            BlendWeights(m, v, rigidIdx[v - first], rigidWt[v - first], 1.0f - k);
        }
    }

    void Trousers(LoftBuilder& b, UvRect hipsUv, UvRect leftUv, UvRect rightUv) const {
        TubeOptions hips;
        hips.segments = 32;
        hips.roundStart = false;
        // The seat is closed at the bottom, between the legs, while the waist stays open. The legs
        // are separate tubes whose rounded tops sit inside it.
        hips.roundEnd = true;
        hips.capLength = 0.5f;
        hips.uv = hipsUv;
        std::size_t first = b.VertexCount();
        b.AddTube({Loose(CharacterMeshes::TorsoAt(shape, 0.15f), kEase * 1.7f),
                   Loose(CharacterMeshes::TorsoAt(shape, 0.06f), kEase * 1.6f),
                   Loose(CharacterMeshes::TorsoAt(shape, -0.03f), kEase * 1.5f),
                   Loose(CharacterMeshes::TorsoAt(shape, -0.09f), kEase * 1.5f)},
                  hips);
        const float pelvisY = At("Bip001 Pelvis").y;
        // Done before the legs are added, since it reskins everything from first to the end. At
        // the lowest ring, 0.09 below the pelvis, the weighting that includes the thighs already
        // has a share of about 0.74.
        SkinFromHips(b.Target(), first, pelvisY - 0.03f, pelvisY - 0.12f);
        for (float s : {-1.0f, 1.0f}) {
            const Vec3 t = At("Bip001 " + BoneSide(s) + " Thigh"), k = At("Bip001 " + BoneSide(s) + " Calf"),
                       a = At("Bip001 " + BoneSide(s) + " Foot");
            TubeOptions leg;
            leg.roundStart = true;
            leg.roundEnd = false;
            leg.capLength = 0.5f;
            leg.uv = s > 0 ? rightUv : leftUv;
            first = b.VertexCount();
            // Cut straighter than the leg inside: the knee ring is 0.058 against the skin's 0.047
            // and the ankle 0.052 against 0.030, both before the ease.
            b.AddTube({{t + Vec3(0, 0.0f, 0), 0.086f + kEase, 0.092f + kEase},
                       {glm::mix(t, k, 0.5f), 0.074f + kEase, 0.078f + kEase},
                       {k, 0.058f + kEase, 0.060f + kEase},
                       {glm::mix(k, a, 0.6f), 0.054f + kEase, 0.056f + kEase},
                       {a + Vec3(0, 0.01f, 0), 0.052f + kEase, 0.054f + kEase}},
                      leg);
            skin.Assign(b.Target(), first, b.VertexCount(),
                        {"Bip001 Pelvis", "Bip001 " + BoneSide(s) + " Thigh", "Bip001 " + BoneSide(s) + " Calf",
                         "Bip001 " + BoneSide(s) + " Foot"});
        }
    }

    void Belt(LoftBuilder& b) const {
        // The belt straddles the waistline at 0.15 and stands about 0.011 further out than the
        // waistband of a skirt or trousers, so it covers their top edge.
        const TubeKey w0 = Loose(CharacterMeshes::TorsoAt(shape, 0.13f), kEase * 2.6f);
        const TubeKey w1 = Loose(CharacterMeshes::TorsoAt(shape, 0.17f), kEase * 2.6f);
        TubeOptions o;
        o.segments = 40;
        o.ringsPerSpan = 2;
        o.roundStart = o.roundEnd = false;
        const std::size_t first = b.VertexCount();
        b.AddTube({w0, w1}, o);
        // These are the two bones that SkinFromHips uses above the hips, so belt and waistband
        // bend together.
        skin.Assign(b.Target(), first, b.VertexCount(), {"Bip001 Spine", "Bip001 Pelvis"});
    }

    void Shoes(LoftBuilder& b) const {
        for (float s : {-1.0f, 1.0f}) {
            const Vec3 a = At("Bip001 " + BoneSide(s) + " Foot");
            TubeOptions o;
            o.capLength = 0.8f;
            o.uv = s > 0 ? UvRect{0.51f, 0.01f, 0.99f, 0.99f} : UvRect{0.01f, 0.01f, 0.49f, 0.99f};
            const std::size_t first = b.VertexCount();
            // The same three rings as the foot in CharacterMeshes::Body, set slightly lower and
            // 0.005 to 0.008 larger, so the shoe encloses the foot.
            b.AddTube({{a + Vec3(0, -0.048f, -0.03f), 0.041f, 0.040f},
                       {a + Vec3(0, -0.055f, 0.05f), 0.049f, 0.036f},
                       {a + Vec3(0, -0.066f, 0.13f), 0.044f, 0.025f}},
                      o);
            skin.Assign(b.Target(), first, b.VertexCount(), {"Bip001 " + BoneSide(s) + " Calf", "Bip001 " + BoneSide(s) + " Foot"});
        }
    }
};

std::shared_ptr<Mesh> Finish(LoftBuilder& b, const std::string& name) {
    auto m = std::make_shared<Mesh>(b.Take());
    m->name = name;
    return m;
}
} // namespace

// Each piece has its own builder and texture space. Paint marks the main cloth pieces, Static the
// belt and shoes.
std::vector<GarmentPiece> GarmentMeshes::Build(const GarmentStyle& style) {
    const Cutter cut{style};
    std::vector<GarmentPiece> pieces;
    const std::string base = GarmentStyles::TemplateName(style.number, style.state);
    if (style.cut == GarmentCut::Dress) {
        LoftBuilder b;
        // The bodice reaches down to 0.10 and the skirt starts at 0.15, so the two overlap and no
        // gap opens at the waist. The skirt goes last because its skinning runs to the end of the
        // mesh.
        cut.Bodice(b, 0.10f, {0.01f, 0.01f, 0.49f, 0.49f});
        cut.Sleeves(b, {0.51f, 0.01f, 0.74f, 0.49f}, {0.76f, 0.01f, 0.99f, 0.49f});
        cut.Skirt(b, {0.01f, 0.51f, 0.99f, 0.99f});
        pieces.push_back({"Cloth_Dress", Finish(b, base + "_Dress"), style.top, GarmentRole::Paint});
    } else {
        LoftBuilder top;
        // Under trousers the top hangs lower, to 0.04 instead of 0.08, which tucks it 0.11 below
        // their waistband.
        cut.Bodice(top, style.cut == GarmentCut::TopAndSkirt ? 0.08f : 0.04f, {0.01f, 0.01f, 0.59f, 0.99f});
        cut.Sleeves(top, {0.61f, 0.01f, 0.79f, 0.99f}, {0.81f, 0.01f, 0.99f, 0.99f});
        pieces.push_back({"Cloth_Top", Finish(top, base + "_Top"), style.top, GarmentRole::Paint});
        LoftBuilder bottom;
        if (style.cut == GarmentCut::TopAndSkirt) cut.Skirt(bottom, {0.01f, 0.01f, 0.99f, 0.99f});
        else cut.Trousers(bottom, {0.01f, 0.01f, 0.39f, 0.99f}, {0.41f, 0.01f, 0.69f, 0.99f}, {0.71f, 0.01f, 0.99f, 0.99f});
        pieces.push_back({"Cloth_Bottom", Finish(bottom, base + "_Bottom"), style.bottom, GarmentRole::Paint});
    }
    // The undone state differs here only by leaving out the belt, so callers cannot count on a
    // fixed number of pieces.
    if (style.state != GarmentState::Undone) {
        LoftBuilder belt;
        cut.Belt(belt);
        pieces.push_back({"Cloth_Belt", Finish(belt, base + "_Belt"), style.trim, GarmentRole::Static});
    }
    LoftBuilder shoes;
    cut.Shoes(shoes);
    pieces.push_back({"Cloth_Shoes", Finish(shoes, base + "_Shoes"), style.shoes, GarmentRole::Static});
    return pieces;
}
} // namespace atelier
