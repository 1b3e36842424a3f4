/*
 * Builds the body, head and eyes as tubes and grids laid down with LoftBuilder. Body adds one part
 * at a time to a single builder and weights each part's vertices to its bones before adding the
 * next, so the order of those steps matters. Head and Eye both sample HeadSurface, which keeps the
 * eyes seated on the face when its shape changes. TorsoKeys gives the rings of the torso, and
 * TorsoAt interpolates between them for garments, so editing a ring moves the skin and the clothes
 * together.
 */
#include "game/presentation/characters/CharacterMeshes.hpp"

#include "game/presentation/characters/LoftBuilder.hpp"
#include "game/presentation/characters/SkinWeights.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
// The hair shell in CharacterMeshesHair.cpp keeps its own copy of these three radii; change both
// together or the hair no longer follows the skull.
const Vec3 kHeadRadii(0.092f, 0.118f, 0.102f);

// A padded rectangle of a 4 × 4 atlas grid.
UvRect Cell(int col, int row, int w = 1, int h = 1) {
    // The padding keeps neighbouring parts from bleeding into each other when the texture is
    // filtered. Cell(3, 0) covers u 0.758 to 0.992 and v 0.008 to 0.242.
    const float pad = 0.008f;
    return {col * 0.25f + pad, row * 0.25f + pad, (col + w) * 0.25f - pad, (row + h) * 0.25f - pad};
}

} // namespace

Vec3 CharacterMeshes::HeadCentre() { return {0, 0.105f, 0.012f}; }

Vec3 CharacterMeshes::HeadSurface(float theta, float phi) {
    Vec3 d(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
    // Narrow the jaw into a soft chin, keep the cheeks round.
    const float lower = std::max(0.0f, -d.y);
    // Both factors are 1 down to the middle of the head, so there is no crease there. At theta =
    // 135 degrees lower is 0.707, which scales x by about 0.815 and z by about 0.915.
    d.x *= 1.0f - 0.30f * std::pow(lower, 1.4f);
    d.z *= 1.0f - 0.12f * lower;
    Vec3 p = HeadCentre() + d * kHeadRadii;
    // The chin sits a little forward (fading to nothing at the pole, which stays one point).
    p.z += 0.04f * lower * std::max(0.0f, d.z);
    return p;
}

std::vector<TubeKey> CharacterMeshes::TorsoKeys(const BodyShape& shape) {
    const Vec3 pelvis = BipedSkeleton::RestPosition(BipedSkeleton::Definitions(shape), "Bip001 Pelvis");
    // The waist scale changes widths and depths only; the heights stay put, so rings of different
    // builds still correspond.
    const float w = shape.waistScale;
    const auto key = [&](float dy, float side, float depth, float dz = 0) {
        return TubeKey{pelvis + Vec3(0, dy, dz), side * w, depth * w};
    };
    // The rings must stay in rising order of height, because TorsoAt searches them from the bottom
    // and takes the first one at or above the wanted height.
    return {key(-0.09f, 0.115f, 0.085f), key(-0.03f, 0.162f, 0.104f), key(0.06f, 0.152f, 0.098f),
            key(0.15f, 0.120f, 0.084f),  key(0.25f, 0.133f, 0.094f, 0.004f), key(0.33f, 0.143f, 0.104f, 0.012f),
            key(0.40f, 0.150f, 0.088f),  key(0.45f, 0.135f, 0.072f)};
}

TubeKey CharacterMeshes::TorsoAt(const BodyShape& shape, float dy) {
    const auto keys = TorsoKeys(shape);
    // Undoes the -0.09 of the first ring in TorsoKeys to get back to the pelvis height; the two
    // numbers must change together.
    const float pelvisY = keys.front().centre.y + 0.09f;
    const float y = pelvisY + dy;
    // Heights outside the rings are clamped: below -0.09 gives the lowest ring, above 0.45 the
    // highest.
    if (y <= keys.front().centre.y) return keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (y <= keys[i].centre.y) {
            // For dy = 0.10, between the rings at 0.06 and 0.15, t is 0.04 / 0.09 = 0.44, so at
            // waist scale 1 the side is about 0.138 and the depth about 0.092.
            const float t = (y - keys[i - 1].centre.y) / (keys[i].centre.y - keys[i - 1].centre.y);
            return {glm::mix(keys[i - 1].centre, keys[i].centre, t), glm::mix(keys[i - 1].side, keys[i].side, t),
                    glm::mix(keys[i - 1].depth, keys[i].depth, t)};
        }
    return keys.back();
}

std::shared_ptr<Mesh> CharacterMeshes::Body(const BodyShape& shape) {
    const auto defs = BipedSkeleton::Definitions(shape);
    const auto at = [&](const std::string& n) { return BipedSkeleton::RestPosition(defs, n); };
    const SkinWeights skin(defs);
    LoftBuilder b;

    // Marks where the next part begins. Taken before each part is added, it limits the skinning
    // that follows to that part's vertices and leaves the earlier parts' weights alone.
    std::size_t first = b.VertexCount();
    TubeOptions torso;
    torso.segments = 32;
    torso.uv = Cell(0, 0, 2, 2);
    torso.capLength = ShoulderDome;
    b.AddTube(TorsoKeys(shape), torso);
    skin.Assign(b.Target(), first, b.VertexCount(),
                {"Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1", "Bip001 Spine2", "Bip001 L Thigh", "Bip001 R Thigh",
                 "Bip001 L Clavicle", "Bip001 R Clavicle", "Bip001 Neck"});

    first = b.VertexCount();
    const Vec3 neck = at("Bip001 Neck"), head = at("Bip001 Head");
    TubeOptions neckOpt;
    neckOpt.uv = Cell(3, 0);
    b.AddTube({{neck + Vec3(0, -0.04f, -0.006f), 0.045f, 0.043f}, {head + Vec3(0, 0.04f, 0.0f), 0.040f, 0.040f}}, neckOpt);
    skin.Assign(b.Target(), first, b.VertexCount(), {"Bip001 Spine2", "Bip001 Neck", "Bip001 Head"});

    for (float s : {-1.0f, 1.0f}) {
        const int col = s > 0 ? 3 : 2;
        // Leg: round thigh, soft knee, a calf, a slim ankle.
        const Vec3 t = at("Bip001 " + BoneSide(s) + " Thigh"), k = at("Bip001 " + BoneSide(s) + " Calf"),
                   a = at("Bip001 " + BoneSide(s) + " Foot");
        first = b.VertexCount();
        TubeOptions leg;
        // Each leg fills a column two cells tall in the lower left of the atlas; the torso lies
        // above them, and feet, arms and hands stack in columns 2 and 3. A new part needs a free
        // cell, or it shares paint with another.
        leg.uv = s > 0 ? Cell(1, 2, 1, 2) : Cell(0, 2, 1, 2);
        leg.capLength = 0.6f;
        b.AddTube({{t + Vec3(0, 0.03f, 0), 0.080f, 0.086f},
                   {glm::mix(t, k, 0.45f), 0.068f, 0.072f},
                   {k, 0.047f, 0.050f},
                   {glm::mix(k, a, 0.28f) + Vec3(0, 0, -0.006f), 0.051f, 0.056f},
                   {glm::mix(k, a, 0.72f), 0.036f, 0.038f},
                   {a + Vec3(0, -0.01f, 0), 0.030f, 0.032f}},
                  leg);
        // The list names this side's leg bones and the pelvis, so the inner thigh is not tied to
        // the other leg where the two nearly touch.
        skin.Assign(b.Target(), first, b.VertexCount(),
                    {"Bip001 Pelvis", "Bip001 " + BoneSide(s) + " Thigh", "Bip001 " + BoneSide(s) + " Calf",
                     "Bip001 " + BoneSide(s) + " Foot"});

        first = b.VertexCount();
        TubeOptions foot;
        foot.uv = Cell(col, 1);
        foot.capLength = 0.8f;
        // From heel to toe the centres sink while the depth shrinks. Drop plus depth stays between
        // 0.079 and 0.082, which keeps the sole almost level.
        b.AddTube({{a + Vec3(0, -0.045f, -0.028f), 0.034f, 0.034f},
                   {a + Vec3(0, -0.052f, 0.05f), 0.041f, 0.030f},
                   {a + Vec3(0, -0.062f, 0.125f), 0.037f, 0.020f}},
                  foot);
        skin.Assign(b.Target(), first, b.VertexCount(), {"Bip001 " + BoneSide(s) + " Calf", "Bip001 " + BoneSide(s) + " Foot"});

        // Arm: shoulder ball, elbow, wrist; the hand is a soft mitten with a thumb.
        const Vec3 u = at("Bip001 " + BoneSide(s) + " UpperArm"), e = at("Bip001 " + BoneSide(s) + " Forearm"),
                   wr = at("Bip001 " + BoneSide(s) + " Hand");
        const Vec3 dir = BipedSkeleton::ArmDirection(s);
        first = b.VertexCount();
        TubeOptions arm;
        // The side of each ring is turned towards z, front to back. The hand uses the same hint,
        // so its broad axis lines up with the arm's at the wrist.
        arm.sideHint = {0, 0, 1};
        arm.uv = s > 0 ? Cell(3, 2) : Cell(2, 2);
        arm.capLength = 0.8f;
        b.AddTube({{u + Vec3(-s * 0.01f, 0.01f, 0), 0.050f, 0.048f},
                   {glm::mix(u, e, 0.5f), 0.042f, 0.040f},
                   {e, 0.033f, 0.032f},
                   {glm::mix(e, wr, 0.45f), 0.031f, 0.029f},
                   {wr, 0.024f, 0.021f}},
                  arm);
        skin.Assign(b.Target(), first, b.VertexCount(),
                    {"Bip001 " + BoneSide(s) + " Clavicle", "Bip001 " + BoneSide(s) + " UpperArm",
                     "Bip001 " + BoneSide(s) + " Forearm", "Bip001 " + BoneSide(s) + " Hand"});

        first = b.VertexCount();
        // The hand's cell is split: the thumb in its corner, the mitten in the rest.
        const UvRect cell = s > 0 ? Cell(3, 3) : Cell(2, 3);
        TubeOptions thumb;
        thumb.segments = 12;
        thumb.ringsPerSpan = 3;
        // For the cell at column 2 the thumb gets u 0.508 to 0.558 and the mitten 0.568 to 0.742,
        // leaving a gap of 0.01 between them.
        thumb.uv = {cell.u0, cell.v0, cell.u0 + 0.05f, cell.v1};
        TubeOptions hand;
        hand.sideHint = {0, 0, 1};
        hand.uv = {cell.u0 + 0.06f, cell.v0, cell.u1, cell.v1};
        hand.capLength = 1.1f;
        b.AddTube({{wr + dir * 0.005f, 0.027f, 0.019f}, {wr + dir * 0.06f, 0.040f, 0.021f}, {wr + dir * 0.11f, 0.036f, 0.018f}},
                  hand);
        b.AddTube({{wr + dir * 0.03f + Vec3(0, 0, 0.026f), 0.013f, 0.013f},
                   {wr + dir * 0.07f + Vec3(0, 0, 0.040f), 0.012f, 0.012f}},
                  thumb);
        skin.Assign(b.Target(), first, b.VertexCount(), {"Bip001 " + BoneSide(s) + " Forearm", "Bip001 " + BoneSide(s) + " Hand"});
    }
    auto mesh = std::make_shared<Mesh>(b.Take());
    mesh->name = "Female_Body";
    return mesh;
}

std::shared_ptr<Mesh> CharacterMeshes::Head() {
    LoftBuilder b;
    const int rows = 33, cols = 48;
    const auto point = [&](int r, int c) {
        const float theta = static_cast<float>(r) / (rows - 1) * kPi;
        // Column 0 lies at the back of the head, so the texture seam falls there, and column 24 of
        // 48 looks straight along +z, which puts the face in the middle of the texture.
        const float phi = -kPi + static_cast<float>(c) / cols * 2 * kPi;
        return HeadSurface(theta, phi);
    };
    b.AddGrid(rows, cols, true, point, [](int) { return HeadCentre(); }, {0, 0, 1, 1});
    auto mesh = std::make_shared<Mesh>(b.Take());
    mesh->name = "Female_Head";
    return mesh;
}

std::shared_ptr<Mesh> CharacterMeshes::Eye(float side) {
    // side must be exactly +1 or -1: it places the eye here and also scales the texture mapping
    // below.
    const float theta = 1.66f, phi = side * 0.37f;
    const Vec3 s = HeadSurface(theta, phi);
    // The extra 0.05 in z turns the eye further forward than the skin beneath it, so both eyes
    // look ahead rather than outwards.
    const Vec3 n = glm::normalize(s - HeadCentre() + Vec3(0, 0, 0.05f));
    // For a normal of (0, 0, 1) this gives right = (-1, 0, 0) and up = (0, 1, 0).
    const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), n)) * -1.0f;
    const Vec3 up = glm::cross(n, right) * -1.0f;
    const float ew = 0.019f, eh = 0.025f, bulge = 0.006f;
    // The rim sits 0.003 under the skin point and the bulge lifts the middle 0.003 above it, so
    // the edge of the disc stays hidden.
    const Vec3 base = s - n * 0.003f;
    const int rows = 9, cols = 24;
    LoftBuilder b;
    const auto point = [&](int r, int c) {
        const float rho = static_cast<float>(r) / (rows - 1);
        const float a = static_cast<float>(c) / cols * 2 * kPi;
        return base + right * (ew * rho * std::cos(a)) + up * (eh * rho * std::sin(a)) + n * (bulge * (1 - rho * rho));
    };
    b.AddGrid(rows, cols, true, point, [&](int) { return base - n * 0.05f; }, {0, 0, 1, 1});
    Mesh m = b.Take();
    // Disc mapping: the iris texture sits centred on the eye.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const float rho = static_cast<float>(r) / (rows - 1);
            const float a = static_cast<float>(c) / cols * 2 * kPi;
            // Overwrites the grid's own mapping, relying on rows stored one after another with
            // cols + 1 vertices each, the last repeating the first at the seam. The factor -side
            // mirrors one eye: the outer corner has u = 0.98 on both. The top of the eye has v =
            // 0.02.
            m.uv[static_cast<std::size_t>(r * (cols + 1) + c)] = {0.5f + 0.48f * rho * std::cos(a) * -side,
                                                                  0.5f - 0.48f * rho * std::sin(a)};
        }
    auto mesh = std::make_shared<Mesh>(std::move(m));
    mesh->name = side > 0 ? "Eye_R" : "Eye_L";
    return mesh;
}
} // namespace atelier
