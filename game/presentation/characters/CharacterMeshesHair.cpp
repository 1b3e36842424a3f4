// Hair styles 1–6: a shell over the skull whose edge and fall are set per style around the head
// (fringe in front, sides, back), plus a ponytail or a bun where the style has one.
#include "game/presentation/characters/CharacterMeshes.hpp"

#include "game/presentation/characters/LoftBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
const Vec3 kShellRadii(0.092f, 0.118f, 0.102f);

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Values at the fringe, the sides and the back, blended around the head.
struct Around {
    float front, side, back;
    float At(float phi) const {
        const float a = std::abs(phi);
        const float fs = Smooth(0.45f, 1.15f, a);
        const float sb = Smooth(1.55f, 2.6f, a);
        return (front * (1 - fs) + side * fs) * (1 - sb) + back * sb;
    }
};

struct HairProfile {
    Around edge;        // how far down the skull the shell reaches (radians from the crown)
    Around fall;        // how far it then hangs straight down
    float volume = 1.07f;
    float curl = 0;     // amplitude of curls
    float tousle = 0;   // small ruffles of a short cut
};

HairProfile ProfileOf(HairStyle style) {
    switch (style) {
    case HairStyle::Bob: return {{0.98f, 1.85f, 2.05f}, {0.0f, 0.05f, 0.04f}, 1.09f, 0, 0};
    case HairStyle::LongStraight: return {{1.0f, 1.8f, 1.95f}, {0.0f, 0.10f, 0.32f}, 1.07f, 0, 0};
    case HairStyle::Ponytail: return {{0.62f, 1.85f, 2.4f}, {0.0f, 0.0f, 0.0f}, 1.05f, 0, 0};
    case HairStyle::Bun: return {{0.6f, 1.85f, 2.4f}, {0.0f, 0.0f, 0.0f}, 1.05f, 0, 0};
    case HairStyle::Curly: return {{1.0f, 1.9f, 2.05f}, {0.0f, 0.07f, 0.12f}, 1.16f, 0.014f, 0};
    case HairStyle::Pixie: return {{0.82f, 1.75f, 2.3f}, {0.0f, 0.0f, 0.0f}, 1.06f, 0, 0.006f};
    }
    return {};
}
} // namespace

std::shared_ptr<Mesh> CharacterMeshes::Hair(int hairNumber) {
    if (hairNumber < 1 || hairNumber > HairStyleCount)
        throw std::invalid_argument("characters: no hair style " + std::to_string(hairNumber) + " (styles are 1 to " +
                                    std::to_string(HairStyleCount) + ")");
    const auto style = static_cast<HairStyle>(hairNumber);
    const HairProfile prof = ProfileOf(style);
    const Vec3 c = HeadCentre();
    const int arcRows = 26, fallRows = 10, cols = 64;
    LoftBuilder b;
    const auto point = [&](int r, int col) {
        const float phi = -kPi + static_cast<float>(col) / cols * 2 * kPi;
        const float edge = prof.edge.At(phi);
        const float fall = std::max(prof.fall.At(phi), 0.004f);
        const float arcT = static_cast<float>(std::min(r, arcRows - 1)) / (arcRows - 1);
        const float theta = edge * arcT;
        const Vec3 d(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
        // Fuller over the ears than on the crown, as hair sits.
        float vol = prof.volume + 0.03f * std::sin(theta) * std::abs(std::sin(phi));
        vol += prof.curl / 0.1f * (0.5f + 0.5f * std::sin(9 * phi) * std::sin(7 * theta)) * 0.1f;
        vol += prof.tousle / 0.1f * std::sin(13 * phi + 3 * theta) * std::sin(8 * theta) * 0.1f;
        Vec3 p = c + d * kShellRadii * vol;
        if (r >= arcRows) {
            const float s = static_cast<float>(r - arcRows + 1) / fallRows;
            Vec3 out(d.x, 0, d.z);
            out = glm::length(out) > 1e-4f ? glm::normalize(out) : Vec3(0, 0, -1);
            p += Vec3(0, -fall * s, 0) + out * (fall * 0.08f * s + prof.curl * 0.6f * std::sin(s * 6 + phi * 4));
        }
        return p;
    };
    const int rows = arcRows + fallRows;
    b.AddGrid(rows, cols, true, point, [&](int) { return c; }, {0.01f, 0.01f, 0.69f, 0.99f});

    if (style == HairStyle::Ponytail) {
        TubeOptions tail;
        tail.uv = {0.71f, 0.01f, 0.99f, 0.99f};
        tail.capLength = 0.6f;
        b.AddTube({{c + Vec3(0, 0.05f, -0.105f), 0.030f, 0.030f},
                   {c + Vec3(0, 0.0f, -0.15f), 0.043f, 0.040f},
                   {c + Vec3(0, -0.10f, -0.165f), 0.040f, 0.036f},
                   {c + Vec3(0, -0.22f, -0.15f), 0.030f, 0.026f},
                   {c + Vec3(0, -0.32f, -0.13f), 0.012f, 0.012f}},
                  tail);
    } else if (style == HairStyle::Bun) {
        TubeOptions bun;
        bun.uv = {0.71f, 0.01f, 0.99f, 0.99f};
        bun.capLength = 1.0f;
        bun.segments = 28;
        b.AddTube({{c + Vec3(0, 0.105f, -0.085f), 0.052f, 0.052f}, {c + Vec3(0, 0.12f, -0.095f), 0.052f, 0.052f}}, bun);
    } else if (style == HairStyle::Curly) {
        // Round curls around the sides and the back, each in its own strip of the texture.
        const int curls = 30;
        for (int k = 0; k < curls; ++k) {
            const float phi = -kPi + (static_cast<float>(k) + 0.5f) / curls * 2 * kPi;
            if (std::abs(phi) < 0.9f) continue; // keep the face clear
            const float theta = 1.35f + 0.36f * static_cast<float>(k % 3);
            const Vec3 d(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
            // Half sunk into the shell: bumps of hair, not beads on it.
            const Vec3 centre = c + d * kShellRadii * (prof.volume - 0.02f) + Vec3(0, k % 3 == 2 ? -0.03f : 0.0f, 0);
            const float r = 0.024f;
            const float v0 = 0.01f + 0.98f * static_cast<float>(k) / curls;
            b.AddGrid(
                9, 12, true,
                [&](int row, int col) {
                    const float t = static_cast<float>(row) / 8 * kPi, a = static_cast<float>(col) / 12 * 2 * kPi;
                    return centre + r * Vec3(std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a));
                },
                [&](int) { return centre; }, {0.71f, v0, 0.99f, v0 + 0.98f / curls - 0.004f});
        }
    }
    auto mesh = std::make_shared<Mesh>(b.Take());
    mesh->name = "Hair_" + std::to_string(hairNumber);
    return mesh;
}
} // namespace atelier
