/*
 * Draws a numbered fabric print texel by texel. Make looks the number up in kPrints, runs that
 * print's at function on four points of each texel, turns each answer into one of three colours
 * and averages them. The at functions divide 0..1 into a whole number of cells, so opposite edges
 * meet without a seam when the texture repeats. Nothing is kept between calls.
 */
#include "game/play/brush/BrushPatterns.hpp"

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace atelier {
namespace {

struct Print {
    std::string_view name;
    Color ground, ink, accent;
    // Coverage at (u, v) in 0..1 of one tile: 0 ground, 1 ink, 2 accent.
    int (*at)(float u, float v);
};

float Frac(float x) { return x - std::floor(x); }
// Distance to the nearest cell centre of an n × n grid, in cell units.
float Cell(float u, float v, float n, Vec2* id = nullptr) {
    const Vec2 p(u * n, v * n);
    if (id) *id = glm::floor(p);
    return glm::length(Vec2(Frac(p.x), Frac(p.y)) - Vec2(0.5f));
}

int Stripes(float u, float) { return Frac(u * 8.0f) < 0.42f ? 1 : (Frac(u * 8.0f) < 0.5f ? 2 : 0); }
int Dots(float u, float v) {
    // The second grid is shifted by 1/12, half of a 1/6 cell, so the small accent dots sit where
    // four ink cells meet.
    const float a = Cell(u, v, 6), b = Cell(u + 1.0f / 12, v + 1.0f / 12, 6);
    return a < 0.2f ? 1 : (b < 0.12f ? 2 : 0);
}
int Checks(float u, float v) {
    const int x = static_cast<int>(u * 8), y = static_cast<int>(v * 8);
    // Lines win over squares. Eight cells, an even count, keep the squares alternating across the
    // seam: x = 7 is odd and the next tile starts at 0.
    const bool fineLine = Frac(u * 8) < 0.08f || Frac(v * 8) < 0.08f;
    return fineLine ? 2 : ((x + y) % 2 ? 1 : 0);
}
int Flowers(float u, float v) {
    Vec2 id;
    const Vec2 p(Frac(u * 4) - 0.5f, Frac(v * 4) - 0.5f);
    (void)Cell(u, v, 4, &id);
    const float r = glm::length(p), a = std::atan2(p.y, p.x);
    if (r < 0.09f) return 2;
    // Five petals: the radius swings from 0.10 to 0.34 of a cell, outside the 0.09 centre and
    // inside the 0.5 cell edge.
    const float petal = 0.22f + 0.12f * std::cos(5.0f * a);
    return r < petal ? 1 : 0;
}
int Hearts(float u, float v) {
    Vec2 p(Frac(u * 5) - 0.5f, Frac(v * 5) - 0.45f);
    p *= 2.6f;
    // The classic heart curve: (x² + y² − 1)³ − x² y³ ≤ 0.
    const float x = p.x, y = p.y;
    const float f = std::pow(x * x + y * y - 1.0f, 3.0f) - x * x * y * y * y;
    if (f <= 0) return 1;
    return Cell(u + 0.1f, v + 0.1f, 5) < 0.06f ? 2 : 0;
}
int Stars(float u, float v) {
    const Vec2 p(Frac(u * 5) - 0.5f, Frac(v * 5) - 0.5f);
    const float r = glm::length(p), a = std::atan2(p.y, p.x) + kPi / 2;
    // Folds the angle into one fifth of a turn centred on 0; the added 2π keeps fmod's input
    // positive. k is 1 at a point and about 0.81 between points, which takes edge from 0.27 down
    // to about 0.17.
    const float k = std::cos(std::fmod(a + 2 * kPi, 2 * kPi / 5) - kPi / 5);
    const float edge = 0.27f * (0.55f + 0.45f * std::pow(k, 8.0f));
    if (r < edge * 0.9f) return 1;
    return Cell(u + 0.1f, v + 0.1f, 10) < 0.08f ? 2 : 0;
}
int Leopard(float u, float v) {
    // Rosettes: an irregular ring with a darker spot, on a jittered grid.
    Vec2 id;
    Cell(u, v, 5, &id);
    const float jx = Frac(std::sin(id.x * 12.9f + id.y * 78.2f) * 43758.5f) - 0.5f;
    const float jy = Frac(std::sin(id.x * 39.3f + id.y * 11.1f) * 24634.6f) - 0.5f;
    // Jitter moves a rosette by at most 0.15 of a cell on each axis. The widest ring is 0.26 /
    // 0.75, about 0.35, so it stays just inside the 0.5 cell edge and is not cut.
    const Vec2 p(Frac(u * 5) - 0.5f - jx * 0.3f, Frac(v * 5) - 0.5f - jy * 0.3f);
    const float a = std::atan2(p.y, p.x);
    const float r = glm::length(p) * (1.0f + 0.25f * std::sin(3.0f * a + id.x));
    if (r > 0.17f && r < 0.26f && std::sin(a * 3.0f + id.y) > -0.6f) return 1;
    return r < 0.1f ? 2 : 0;
}
int Zigzag(float u, float v) {
    // The offset is 0.5 at both ends of a column and 0 in its middle, so neighbouring columns join
    // into one line.
    const float w = Frac(v * 6 + 0.5f * std::abs(Frac(u * 6) - 0.5f) * 2.0f);
    return w < 0.3f ? 1 : (w < 0.38f ? 2 : 0);
}

// The order gives the pattern numbers: entry 0 is pattern 1.
const std::array<Print, BrushPatterns::Count> kPrints = {{
    {"stripes", {1.0f, 0.97f, 0.92f, 1}, {0.95f, 0.45f, 0.58f, 1}, {1.0f, 0.80f, 0.36f, 1}, &Stripes},
    {"dots", {0.55f, 0.78f, 0.95f, 1}, {1.0f, 1.0f, 1.0f, 1}, {1.0f, 0.86f, 0.45f, 1}, &Dots},
    {"checks", {1.0f, 0.95f, 0.88f, 1}, {0.85f, 0.30f, 0.36f, 1}, {0.98f, 0.78f, 0.40f, 1}, &Checks},
    {"flowers", {0.70f, 0.88f, 0.78f, 1}, {1.0f, 0.62f, 0.74f, 1}, {1.0f, 0.90f, 0.40f, 1}, &Flowers},
    {"hearts", {1.0f, 0.86f, 0.90f, 1}, {0.90f, 0.22f, 0.38f, 1}, {1.0f, 1.0f, 1.0f, 1}, &Hearts},
    {"stars", {0.26f, 0.30f, 0.58f, 1}, {1.0f, 0.86f, 0.35f, 1}, {1.0f, 1.0f, 1.0f, 1}, &Stars},
    {"leopard", {0.93f, 0.74f, 0.45f, 1}, {0.30f, 0.18f, 0.10f, 1}, {0.62f, 0.40f, 0.20f, 1}, &Leopard},
    {"zigzag", {0.80f, 0.70f, 0.95f, 1}, {1.0f, 1.0f, 1.0f, 1}, {0.55f, 0.40f, 0.85f, 1}, &Zigzag},
}};

const Print& Require(int number) {
    if (number < 1 || number > BrushPatterns::Count)
        throw std::out_of_range(fmt::format("brush: no pattern {} (patterns are 1 to {})", number, BrushPatterns::Count));
    return kPrints[static_cast<std::size_t>(number - 1)];
}

// Clamps before the cast, which would wrap: 1.2 would give 306 and then 50.
std::uint8_t Byte(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
} // namespace

std::string_view BrushPatterns::Name(int number) { return Require(number).name; }

std::shared_ptr<Texture> BrushPatterns::Make(int number) {
    const Print& print = Require(number);
    auto t = std::make_shared<Texture>(fmt::format("Tex_Brush_{}", number), Size, Size, TextureFormat::RGBA8);
    // 2 × 2 samples a texel keep the edges soft.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            Vec3 sum(0);
            for (int s = 0; s < 4; ++s) {
                // Samples lie at a quarter and three quarters of the texel, so u runs from 0.25 /
                // 256 to 255.75 / 256 and never reaches 1.
                const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / Size;
                const float v = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / Size;
                const int k = print.at(u, v);
                const Color& c = k == 1 ? print.ink : (k == 2 ? print.accent : print.ground);
                sum += Vec3(c.r, c.g, c.b);
            }
            sum *= 0.25f;
            std::uint8_t* p = t->PixelAt(x, y);
            p[0] = Byte(sum.x), p[1] = Byte(sum.y), p[2] = Byte(sum.z), p[3] = 255;
        }
    return t;
}
} // namespace atelier
