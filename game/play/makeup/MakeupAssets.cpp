/*
 * Builds the wearable and standing accessories from simple shapes and registers them with the
 * asset cache. RegisterMakeupAssets stores one recipe per entry of Numbers; running a recipe goes
 * through Build, which asks KindOf for the shape and hangs the finished parts under a new root
 * node. The shape functions share a repeatable hash, a pastel palette, one toon material recipe
 * and, for head pieces, a frame that stands on the skull. A piece follows from its number alone,
 * so changing the hash or the palette redraws pieces that the buttons also picture.
 */
#include "game/play/makeup/MakeupAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/characters/CharacterMeshes.hpp"
#include "game/presentation/tools/ToolMeshKit.hpp"

#include <cmath>
#include <string>

namespace atelier {
namespace {
using K = ToolMeshKit;

// Mixes the bits by shifts and multiplications that wrap in 32 bits, so neighbouring numbers land
// far apart. It keeps no state: the same input gives the same draw in every run, which a random
// generator would not.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}
Color Hex(std::uint32_t rgb) { return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1}; }
Color Lighter(Color c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, 1}; }
Color Darker(Color c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), 1}; }

// The buttons' palette and pick, so the worn piece is the one on the button.
Color PastelOf(int n) {
    // The modulus below must stay equal to the number of colours here, nine. A larger one would
    // read past the end, and a changed one or a reordered list would give existing accessories
    // other colours.
    static const std::uint32_t palette[] = {0xF7A8B8, 0xA8D8EA, 0xA8E6CF, 0xFFE49A, 0xCDB4DB, 0xFFD6A5, 0xFF9AA2, 0x7FC8C2, 0xF48FB1};
    return Hex(palette[Hash(static_cast<std::uint32_t>(n) * 7u + 3u) % 9]);
}
const Color kGold = Hex(0xFFCB5C);

// The shadow tone is derived from the base colour: lightened by a tenth of the way to white, then
// darkened by 22 %. A channel of 0.5 becomes 0.55 and then about 0.43. The shine travels in the
// alpha of the specular colour.
std::shared_ptr<Material> Toon(const std::string& name, Color c, float gloss = 0.5f, float shine = 0.4f) {
    auto m = std::make_shared<Material>(name);
    CharacterMaterials::ApplyToonLook(*m, c, Darker(Lighter(c, 0.1f), 0.22f));
    m->SetColor("_SpecColor", {1, 1, 1, shine});
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Each part gets a node and renderer of its own because it carries one material; shapes that share
// a colour are therefore gathered into one mesh before they come here.
void Part(Scene& scene, Node& root, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    Node& n = scene.CreateNode(name, &root);
    auto& r = n.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetMaterial(std::move(material));
}

// A point just off the hair, in the head bone's space: theta from the crown, phi round from the face.
Vec3 OnHair(float theta, float phi, float lift = 1.12f) {
    // The lift scales the distance from the head's centre, not from the surface: 1.12 puts the
    // point 12 % further out than the skull at that angle, so the gap grows where the head is
    // wider.
    const Vec3 c = CharacterMeshes::HeadCentre();
    return c + (CharacterMeshes::HeadSurface(theta, phi) - c) * lift;
}
// The frame of a piece sitting on the head at that point: +y out of the head, +z forwards.
Mat4 HairFrame(float theta, float phi, float lift = 1.12f) {
    const Vec3 p = OnHair(theta, phi, lift);
    const Vec3 up = glm::normalize(p - CharacterMeshes::HeadCentre());
    // The small x offset matters only where up runs along z: the cross product is zero there, and
    // normalizing it would divide by zero. With the offset, side becomes +x.
    const Vec3 side = glm::normalize(glm::cross(up, Vec3(0, 0, 1)) + Vec3(1e-4f, 0, 0));
    const Vec3 fwd = glm::normalize(glm::cross(side, up));
    Mat4 m(1);
    m[0] = Vec4(-side, 0);
    m[1] = Vec4(up, 0);
    m[2] = Vec4(fwd, 0);
    m[3] = Vec4(p, 1);
    return m;
}

void Bow(Scene& scene, Node& root, int n) {
    const Color c = PastelOf(n), d = Lighter(PastelOf(n + 4), 0.3f);
    auto loops = K::NewMesh("Mesh_Makeup_Bow_Loops");
    // On her right, above the ear, tilted with the skull.
    const Mat4 at = HairFrame(0.75f, 1.15f) * K::At({0, 0, 0}, {0, 0, 0}, Vec3(1.3f));
    // The two passes mirror the bow about its middle: s flips both the sideways offset and the
    // tilt. The first sphere of a pass is a loop, the second a ribbon tail hanging below it.
    for (float s : {-1.0f, 1.0f}) {
        K::Sphere(*loops, at * K::At({s * 0.032f, 0.004f, 0.0f}, {0, 0, s * 20.0f}), {0.030f, 0.020f, 0.011f}, 14);
        K::Sphere(*loops, at * K::At({s * 0.018f, -0.022f, 0.002f}, {0, 0, s * -35.0f}), {0.010f, 0.022f, 0.005f}, 10);
    }
    auto knot = K::NewMesh("Mesh_Makeup_Bow_Knot");
    // The knot sits in the middle, slightly forward of the loops, and covers the place where their
    // inner ends meet.
    K::Sphere(*knot, at * K::At({0, 0.004f, 0.004f}), {0.011f, 0.011f, 0.012f}, 12);
    Part(scene, root, "Loops", loops, Toon("Mat_Makeup_" + std::to_string(n) + "_Ribbon", c, 0.6f));
    Part(scene, root, "Knot", knot, Toon("Mat_Makeup_" + std::to_string(n) + "_Knot", Darker(c, 0.1f), 0.6f));
    (void)d;
}

void Tiara(Scene& scene, Node& root, int n) {
    const Color c = PastelOf(n), d = Lighter(PastelOf(n + 4), 0.3f);
    auto band = K::NewMesh("Mesh_Makeup_Tiara");
    auto gems = K::NewMesh("Mesh_Makeup_Tiara_Gems");
    // A band along the top of the fringe, rising into points towards the middle.
    const int count = 11;
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 makes t reach both 0 and 1, so the band is symmetric. After the
        // factor 0.85, phi runs from about -1.06 to 1.06.
        const float t = static_cast<float>(i) / (count - 1);
        const float phi = -1.25f + 2.5f * t;
        const Mat4 at = HairFrame(0.9f, phi * 0.85f, 1.1f);
        K::Sphere(*band, at, {0.015f, 0.0065f, 0.008f}, 8);
        // The cubed cosine keeps the outer points low and lifts the inner ones steeply. Points
        // stand on even steps only, six in all: about 0.018 high at i = 0 and 10, about 0.044 at i
        // = 4 and 6.
        const float rise = 0.018f + 0.03f * std::pow(std::cos((t - 0.5f) * kPi), 3.0f);
        if (i % 2 == 0) K::Cylinder(*band, at * K::At({0, 0.002f, 0.002f}, {-12, 0, 0}), 0.0055f, 0.001f, 0.0f, rise, 8);
        if (i % 2 == 0) K::Sphere(*gems, at * K::At({0, rise * 0.55f, 0.005f}), Vec3(i == count / 2 ? 0.0095f : 0.006f), 10);
    }
    Part(scene, root, "Band", band, Toon("Mat_Makeup_Gold", kGold, 0.85f, 0.9f));
    Part(scene, root, "Gems", gems, Toon("Mat_Makeup_" + std::to_string(n) + "_Gem", c, 0.9f, 0.9f));
    (void)d;
}

void FlowerClip(Scene& scene, Node& root, int n) {
    const Color c = PastelOf(n);
    auto petals = K::NewMesh("Mesh_Makeup_Flower_Petals");
    auto heart = K::NewMesh("Mesh_Makeup_Flower_Heart");
    // Behind her right ear, facing out.
    const Mat4 at = HairFrame(1.05f, 1.45f, 1.1f);
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 72.0f;
        // The turn comes before the offset, so each petal is pushed outwards in its own direction,
        // 72 degrees from the next. In the other order the petals would not spread round the
        // heart. The turn is about y, which points out of the head, so the flower lies flat on the
        // hair.
        K::Sphere(*petals, at * K::At({0, 0, 0}, {0, a, 0}) * K::At({0, 0.002f, 0.019f}, {-12, 0, 0}), {0.014f, 0.005f, 0.017f}, 12);
    }
    K::Sphere(*heart, at * K::At({0, 0.006f, 0}), {0.010f, 0.007f, 0.010f}, 12);
    Part(scene, root, "Petals", petals, Toon("Mat_Makeup_" + std::to_string(n) + "_Petal", c, 0.4f));
    Part(scene, root, "Heart", heart, Toon("Mat_Makeup_Lemon", Hex(0xFFE49A), 0.4f));
}

// A string of beads round the base of the neck from the anchor (the front of the upper chest),
// with the pendant hanging at the front.
void Necklace(Scene& scene, Node& root, int n, MakeupAssets::Kind kind) {
    const Color c = PastelOf(n), d = Lighter(PastelOf(n + 4), 0.3f);
    auto beads = K::NewMesh("Mesh_Makeup_Necklace_Beads");
    auto accents = K::NewMesh("Mesh_Makeup_Necklace_Accents");
    const int count = 26;
    for (int i = 0; i < count; ++i) {
        // The half step leaves the exact front free: beads 12 and 13 sit at about -0.12 and 0.12
        // radians, with the pendant's ring between them. It also keeps the first and last bead
        // from meeting at the back, where -pi and pi are the same place.
        const float a = -kPi + 2 * kPi * (static_cast<float>(i) + 0.5f) / count;
        // A loop round the neck, lowest at the front; the back rides higher on the shoulders.
        const float front = 0.5f * (std::cos(a) + 1.0f);
        // The anchor lies on the skin; the string rests on the garment, a little further out.
        const Vec3 p(0.074f * std::sin(a), 0.05f * (1 - front) + 0.008f, -0.06f + 0.088f * std::cos(a));
        // Every third bead, starting with the second, goes into the accent mesh: 9 of the 26,
        // leaving 17 in the main colour.
        K::Sphere(i % 3 == 1 ? *accents : *beads, K::At(p), Vec3(kind == MakeupAssets::Kind::PearlNecklace ? 0.0085f : 0.0068f), 10);
    }
    auto pendant = K::NewMesh("Mesh_Makeup_Necklace_Pendant");
    const Mat4 hang = K::At({0, -0.022f, 0.036f}, {-14, 0, 0}, Vec3(1.5f));
    if (kind == MakeupAssets::Kind::HeartNecklace) {
        // Two ovals leaning 35 degrees in opposite directions overlap into the lobes and the tip
        // of the heart.
        K::Sphere(*pendant, hang * K::At({-0.0075f, 0.004f, 0}, {0, 0, 35}), {0.010f, 0.013f, 0.005f}, 14);
        K::Sphere(*pendant, hang * K::At({0.0075f, 0.004f, 0}, {0, 0, -35}), {0.010f, 0.013f, 0.005f}, 14);
    } else if (kind == MakeupAssets::Kind::StarNecklace) {
        // The turn is about z here, unlike the flower clip's, so the star stands upright and faces
        // forwards instead of lying flat.
        for (int i = 0; i < 5; ++i) K::Sphere(*pendant, hang * K::At({0, 0, 0}, {0, 0, 72.0f * i}) * K::At({0, 0.009f, 0}), {0.005f, 0.011f, 0.004f}, 10);
        K::Sphere(*pendant, hang, {0.007f, 0.007f, 0.005f}, 10);
    } else {
        K::Sphere(*pendant, hang, {0.012f, 0.012f, 0.007f}, 16);
    }
    K::Torus(*accents, K::At({0, -0.002f, 0.031f}, {90, 0, 0}), 0.004f, 0.0012f, 12, 6);
    Part(scene, root, "Beads", beads, Toon("Mat_Makeup_" + std::to_string(n) + "_Beads",
                                           kind == MakeupAssets::Kind::PearlNecklace ? Hex(0xFFF8F0) : Darker(kGold, 0.05f), 0.85f, 0.8f));
    Part(scene, root, "Accents", accents, Toon("Mat_Makeup_" + std::to_string(n) + "_Accent", d, 0.8f, 0.7f));
    Part(scene, root, "Pendant", pendant, Toon("Mat_Makeup_" + std::to_string(n) + "_Pendant", c, 0.9f, 0.9f));
}

// A bag standing on the floor at her right foot (she faces -z on the stage).
void Bag(Scene& scene, Node& root, int n, bool tote) {
    const Color c = PastelOf(n), d = Lighter(PastelOf(n + 4), 0.3f);
    auto body = K::NewMesh("Mesh_Makeup_Bag");
    auto trim = K::NewMesh("Mesh_Makeup_Bag_Trim");
    const Vec3 at(-0.34f, 0.0f, -0.06f);
    const Vec3 half = tote ? Vec3(0.11f, 0.12f, 0.05f) : Vec3(0.10f, 0.075f, 0.045f);
    // The box is placed by its centre, so raising it by half its height stands its underside on
    // the floor at y = 0.
    K::Box(*body, K::At(at + Vec3(0, half.y, 0), {0, 20, 0}), half);
    // The handles: an arch of beads over the top.
    for (int i = 0; i <= 12; ++i) {
        const float a = kPi * static_cast<float>(i) / 12;
        // The arch's offset is turned by the same 20 degrees as the body, otherwise the handle
        // would stand askew on it. It spans 0.6 of the bag's width; on the tote it starts at y
        // 0.24 and peaks at 0.336.
        const Vec3 p = at + Vec3(0, 2 * half.y, 0) + glm::mat3(glm::rotate(Mat4(1), glm::radians(20.0f), Vec3(0, 1, 0))) *
                                                          Vec3(std::cos(a) * half.x * 0.6f, std::sin(a) * half.y * 0.8f, 0);
        K::Sphere(*trim, K::At(p), Vec3(0.008f), 8);
    }
    // The strip is centred just beyond the front face, at -half.z in the bag's own turned frame,
    // so that it shows in front of the body. The clasp after it sits further out again, on top of
    // the strip.
    K::Box(*trim, K::At(at + Vec3(0, half.y * (tote ? 1.3f : 1.45f), 0), {0, 20, 0}) * K::At({0, 0, -half.z - 0.002f}),
           {half.x * 0.98f, 0.012f, 0.004f});
    K::Sphere(*trim, K::At(at + Vec3(0, half.y * 1.2f, 0), {0, 20, 0}) * K::At({0, 0, -half.z - 0.006f}), Vec3(0.012f), 10);
    Part(scene, root, "Body", body, Toon("Mat_Makeup_" + std::to_string(n) + "_Bag", c, 0.55f, 0.5f));
    Part(scene, root, "Trim", trim, Toon("Mat_Makeup_" + std::to_string(n) + "_Trim", tote ? d : kGold, 0.8f, 0.8f));
}

// The shape functions add their parts to the root in its own space and leave its pose alone, so
// whoever instantiates the piece decides where it goes.
Node& Build(Scene& scene, Node* parent, int n) {
    Node& root = scene.CreateNode(MakeupAssets::Prefix + std::to_string(n), parent);
    using MakeupAssets::Kind;
    switch (const Kind kind = MakeupAssets::KindOf(n)) {
    case Kind::Bow: Bow(scene, root, n); break;
    case Kind::Tiara: Tiara(scene, root, n); break;
    case Kind::FlowerClip: FlowerClip(scene, root, n); break;
    case Kind::HeartNecklace:
    case Kind::StarNecklace:
    case Kind::PearlNecklace: Necklace(scene, root, n, kind); break;
    case Kind::Handbag: Bag(scene, root, n, false); break;
    case Kind::Tote: Bag(scene, root, n, true); break;
    }
    return root;
}
} // namespace

namespace MakeupAssets {
// The list is built on the first call and lives until the program ends, so the reference stays
// valid. It holds 30 numbers; a new one needs a range that KindOf and the step's AnchorOf treat
// alike.
const std::vector<int>& Numbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> out;
        for (int i = 1; i <= 20; ++i) out.push_back(i);
        for (int i = 1001; i <= 1006; ++i) out.push_back(i);
        for (int i = 2001; i <= 2004; ++i) out.push_back(i);
        return out;
    }();
    return numbers;
}

Kind KindOf(int number) {
    // The same draw as the button pictures.
    const int k = static_cast<int>(Hash(static_cast<std::uint32_t>(number)) % 3);
    // The hash decides only below 2000. Bags go by parity instead: 2001 is a handbag, 2002 a tote.
    if (number < 1000) return k == 0 ? Kind::Bow : k == 1 ? Kind::Tiara : Kind::FlowerClip;
    if (number < 2000) return k == 0 ? Kind::HeartNecklace : k == 1 ? Kind::StarNecklace : Kind::PearlNecklace;
    return number % 2 ? Kind::Handbag : Kind::Tote;
}
} // namespace MakeupAssets

void RegisterMakeupAssets(AssetCache& cache) {
    for (int n : MakeupAssets::Numbers()) {
        const std::string name = MakeupAssets::Prefix + std::to_string(n);
        // Both lambdas copy what they need, since they can run after the loop's variables are
        // gone. No geometry is made here; that waits until the prefab's inner function calls
        // Build.
        cache.RegisterBuilt<Prefab>(name, [name, n] {
            return std::make_shared<Prefab>(name, [n](Scene& scene, Node* parent) -> Node& { return Build(scene, parent, n); });
        });
    }
}
} // namespace atelier
