/*
 * Makes the toon materials for skin, face, eyes, hair and cloth, and draws their textures in code.
 * Each maker starts from ApplyToonLook, which sets the full list of shader values, and then
 * overrides what differs, so the overrides must come after that call. Every call returns a new
 * material; only the face texture is shared between them. The drawing helpers write into RGBA8
 * pixels, and later strokes cover earlier ones.
 */
#include "game/presentation/characters/CharacterMaterials.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
// Both ends are allowed. Callers index their colour tables with number - 1, so this has to pass
// first.
void Require(int number, int count, const char* prefix) {
    if (number < 1 || number > count)
        throw std::invalid_argument(std::string("characters: no material ") + prefix + std::to_string(number) +
                                    " (1 to " + std::to_string(count) + ")");
}

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Mixes c over the pixel by a, where 1 replaces the colour. Pixels off the texture are skipped, so
// shapes may run over its edge, and the stored alpha is left as it is.
void Blend(Texture& t, int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= t.Width() || y >= t.Height() || a <= 0) return;
    std::uint8_t* p = t.PixelAt(x, y);
    const float src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) p[k] = Byte(p[k] / 255.0f * (1 - a) + src[k] * a);
}

// A soft-edged filled ellipse, in pixels.
void Ellipse(Texture& t, float cx, float cy, float rx, float ry, Color c, float alpha = 1.0f) {
    for (int y = static_cast<int>(cy - ry - 2); y <= static_cast<int>(cy + ry + 2); ++y)
        for (int x = static_cast<int>(cx - rx - 2); x <= static_cast<int>(cx + rx + 2); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The fade is about 1.5 pixels wide along the shorter radius, measured in the
            // ellipse's own units. With a shorter radius of 6 the edge is 0.25: full strength up
            // to d = 0.75, then down to nothing at d = 1. Very small ellipses are nearly all fade.
            const float edge = 1.5f / std::min(rx, ry);
            Blend(t, x, y, c, alpha * std::clamp((1 - d) / edge, 0.0f, 1.0f));
        }
}

// The texture is always opaque: the alpha of c is ignored.
std::shared_ptr<Texture> Filled(const std::string& name, int w, int h, Color c) {
    auto t = std::make_shared<Texture>(name, w, h, TextureFormat::RGBA8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = t->PixelAt(x, y);
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
        }
    return t;
}

// The face, drawn onto the head's longitude/latitude map (u = 0.5 straight ahead). White where
// the skin colour shows unchanged.
std::shared_ptr<Texture> FaceTexture() {
    // Drawn once, on first use, and shared by every face material, so drawing on it later would
    // change all faces at once.
    static const std::shared_ptr<Texture> face = [] {
        const int w = 512, h = 256;
        auto t = Filled("Tex_Face", w, h, {1, 1, 1, 1});
        // Angles in radians to pixels: phi 0 lands on column 256 and theta of half pi on row 128.
        // Both axes have about 81.5 pixels to the radian, so shapes keep their proportions in the
        // map.
        const auto px = [&](float phi) { return (phi + kPi) / (2 * kPi) * w; };
        const auto py = [&](float theta) { return theta / kPi * h; };
        // Brows: short soft arcs.
        for (float s : {-1.0f, 1.0f})
            for (int i = 0; i <= 12; ++i) {
                const float k = i / 12.0f;
                // The brow runs from phi 0.22 to 0.48, columns 274 to 295 on one side, and s
                // mirrors it. The 13 dots stand under 2 pixels apart, so they merge into a line. A
                // smaller theta is higher on the face, which makes the sine term lift the middle.
                const float phi = s * (0.22f + 0.26f * k);
                const float theta = 1.36f - 0.05f * std::sin(k * kPi) + 0.015f * k;
                Ellipse(*t, px(phi), py(theta), 3.2f, 1.6f, {0.55f, 0.38f, 0.32f}, 0.9f);
            }
        // Blush on the cheeks.
        for (float s : {-1.0f, 1.0f}) Ellipse(*t, px(s * 0.52f), py(1.86f), 14, 6, {1.0f, 0.62f, 0.66f}, 0.45f);
        // A hint of a nose: a small warm shadow.
        Ellipse(*t, px(0.0f), py(1.84f), 2.4f, 1.8f, {0.86f, 0.6f, 0.55f}, 0.7f);
        // A small smile.
        for (int i = 0; i <= 20; ++i) {
            // k runs from -1 to 1 across the mouth. Theta is 2.135 in the middle and 2.10 at the
            // corners, so the middle sits lower and the corners turn up.
            const float k = i / 20.0f * 2 - 1;
            Ellipse(*t, px(k * 0.16f), py(2.10f + 0.035f * (1 - k * k)), 1.9f, 1.6f, {0.78f, 0.36f, 0.40f});
        }
        // The pixels were written straight into the texture's memory, so it has to be told that
        // they changed.
        t->MarkAllDirty();
        return t;
    }();
    return face;
}

std::shared_ptr<Texture> EyeTexture(int number, Color iris) {
    const int n = 64;
    auto t = Filled("Tex_Eyes_" + std::to_string(number), n, n, {0.16f, 0.11f, 0.13f, 1});
    // Dark rim, the iris fading lighter towards the bottom, a pupil and two highlights.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Brightness goes from about 0.55 at the top row through 1 at the centre to 1.45 at
            // the bottom; Byte clamps any channel this pushes past 1.
            const float lift = 0.55f + 0.9f * (dy + 0.5f);
            const Color c{iris.r * lift, iris.g * lift, iris.b * lift};
            // Full iris up to d = 0.375, fading out at 0.40, about 1.6 pixels. Beyond that the
            // dark fill stays and forms the rim.
            Blend(*t, x, y, c, std::clamp((0.40f - d) * 40.0f, 0.0f, 1.0f));
        }
    // The pupil goes on before the highlights, because the first highlight overlaps it and must
    // stay on top.
    Ellipse(*t, n * 0.5f, n * 0.48f, n * 0.15f, n * 0.17f, {0.08f, 0.05f, 0.08f});
    Ellipse(*t, n * 0.36f, n * 0.32f, n * 0.10f, n * 0.11f, {1, 1, 1});
    Ellipse(*t, n * 0.62f, n * 0.66f, n * 0.05f, n * 0.05f, {1, 1, 1}, 0.8f);
    t->MarkAllDirty();
    return t;
}
} // namespace

void CharacterMaterials::ApplyToonLook(Material& m, Color color, Color shadow) {
    m.SetColor("_Color", color);
    m.SetColor("_HColor", {0.80f, 0.78f, 0.77f, 1});
    m.SetColor("_SColor", shadow);
    m.SetFloat("_RampThreshold", 0.48f);
    m.SetFloat("_RampSmooth", 0.18f);
    m.SetFloat("_RampSmoothAdd", 0.4f);
    m.SetColor("_SpecColor", {1, 1, 1, 0.0f});
    m.SetFloat("_Glossiness", 0.3f);
    m.SetColor("_RimColor", {1.0f, 0.93f, 0.9f, 0.12f});
    m.SetFloat("_RimMin", 0.6f);
    m.SetFloat("_RimMax", 1.0f);
}

Color CharacterMaterials::SkinColor(int number) {
    Require(number, SkinCount, "Mat_BaseBodySkin_");
    static const Color skins[SkinCount] = {{1.0f, 0.86f, 0.79f}, {0.95f, 0.76f, 0.63f}, {0.76f, 0.55f, 0.42f}};
    return skins[number - 1];
}

std::shared_ptr<Material> CharacterMaterials::BodySkin(int number) {
    // SkinColor checks the number below, so a bad one throws before the material is returned.
    auto m = std::make_shared<Material>("Mat_BaseBodySkin_" + std::to_string(number));
    ApplyToonLook(*m, SkinColor(number), {0.86f, 0.62f, 0.66f, 1});
    return m;
}

std::shared_ptr<Material> CharacterMaterials::FaceSkin(int number) {
    // Checked here as well as in SkinColor, so that the error names the face material and not the
    // body one.
    Require(number, SkinCount, "Mat_FaceSkin_");
    auto m = std::make_shared<Material>("Mat_FaceSkin_" + std::to_string(number));
    ApplyToonLook(*m, SkinColor(number), {0.86f, 0.62f, 0.66f, 1});
    m->SetTexture("_MainTex", FaceTexture());
    return m;
}

std::shared_ptr<Material> CharacterMaterials::Eyes(int number) {
    Require(number, EyesCount, "Mat_Eyes_");
    static const Color iris[EyesCount] = {{0.45f, 0.30f, 0.22f}, {0.30f, 0.50f, 0.78f}, {0.36f, 0.58f, 0.40f}};
    auto m = std::make_shared<Material>("Mat_Eyes_" + std::to_string(number));
    // White, so the drawn eye keeps its own colours. The rim and specular alphas are then set to 0
    // over the toon defaults.
    ApplyToonLook(*m, {1, 1, 1, 1}, {0.85f, 0.85f, 0.9f, 1});
    m->SetColor("_RimColor", {1, 1, 1, 0});
    m->SetColor("_SpecColor", {1, 1, 1, 0});
    m->SetTexture("_MainTex", EyeTexture(number, iris[number - 1]));
    return m;
}

std::shared_ptr<Material> CharacterMaterials::Hair(int hairNumber) {
    static const Color hair[6] = {{0.45f, 0.28f, 0.20f}, {0.22f, 0.18f, 0.24f}, {0.93f, 0.76f, 0.48f},
                                  {0.72f, 0.34f, 0.24f}, {0.35f, 0.22f, 0.17f}, {0.78f, 0.62f, 0.86f}};
    // The limit is the size of the table above, so a new hair style needs a colour there and a
    // higher limit here.
    if (hairNumber < 1 || hairNumber > 6)
        throw std::invalid_argument("characters: no hair colour for style " + std::to_string(hairNumber));
    auto m = std::make_shared<Material>("Mat_Hair_" + std::to_string(hairNumber));
    ApplyToonLook(*m, hair[hairNumber - 1], {0.7f, 0.6f, 0.78f, 1});
    m->SetColor("_SpecColor", {1, 0.95f, 0.9f, 0.18f});
    m->SetFloat("_Glossiness", 0.55f);
    m->SetFloat("_Cull", 0); // the shell is one sheet: its inside shows under the fringe
    return m;
}

Color CharacterMaterials::ClothShadow(Color color) {
    // The floor keeps the division defined for black, which then gets an even 0.62 in every
    // channel.
    const float top = std::max({color.r, color.g, color.b, 1e-3f});
    // The colour's own balance, scaled so its strongest channel is 1, pulled towards a soft grey so
    // the shade deepens the hue without making it louder.
    const auto channel = [top](float c) { return 0.62f + 0.3f * std::clamp(c / top, 0.0f, 1.0f); };
    // For example, (0.8, 0.4, 0.2) has ratios 1, 0.5 and 0.25 and gives a shadow of (0.92, 0.77,
    // 0.695).
    return {channel(color.r), channel(color.g), channel(color.b), 1};
}

std::shared_ptr<Material> CharacterMaterials::Cloth(const std::string& name, Color color, int textureSize) {
    auto m = std::make_shared<Material>(name);
    ApplyToonLook(*m, color, ClothShadow(color));
    m->SetFloat("_Cull", 0);
    // Each call makes its own texture, so painting one garment copy leaves the others untouched.
    // It starts white, so the cloth shows its plain colour until something is drawn on it.
    m->SetTexture("_MainTex", Filled("Tex_" + name, textureSize, textureSize, {1, 1, 1, 1}));
    return m;
}
} // namespace atelier
