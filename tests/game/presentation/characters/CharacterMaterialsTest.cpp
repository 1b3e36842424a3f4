#include "game/presentation/characters/CharacterMaterials.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace atelier {
namespace {
// Hue in degrees and saturation (HSV) of a colour.
float Hue(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    if (d < 1e-6f) return 0;
    float h = hi == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : hi == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}
float Saturation(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 0 ? (hi - lo) / hi : 0;
}
} // namespace

// A garment in the toon shadow is its colour times the shadow tint: it must read as a deeper shade
// of the same colour (the mint skirt went grey-beige under the one pink-violet tint of old).
TEST(CharacterMaterialsTest, ClothInShadowKeepsItsHueAndColour) {
    const Color cloths[] = {{0.75f, 0.82f, 0.66f, 1}, {0.62f, 0.90f, 0.80f, 1}, {0.66f, 0.80f, 0.95f, 1},
                            {0.996f, 0.692f, 0.644f, 1}, {0.884f, 0.756f, 0.932f, 1}, {0.98f, 0.90f, 0.55f, 1}};
    for (const Color& c : cloths) {
        const Color tint = CharacterMaterials::ClothShadow(c);
        const Color shaded{c.r * tint.r, c.g * tint.g, c.b * tint.b, 1};
        float turn = std::abs(Hue(shaded) - Hue(c));
        turn = std::min(turn, 360 - turn);
        EXPECT_LT(turn, 8.0f) << c.r << " " << c.g << " " << c.b;
        EXPECT_GE(Saturation(shaded) + 1e-4f, Saturation(c)) << "greyer in shadow";
        EXPECT_LT(shaded.r + shaded.g + shaded.b, 0.95f * (c.r + c.g + c.b)) << "a shadow is darker";
    }
    // White cloth (the painting steps' canvas) takes a neutral shade.
    const Color white = CharacterMaterials::ClothShadow({1, 1, 1, 1});
    EXPECT_FLOAT_EQ(white.r, white.g);
    EXPECT_FLOAT_EQ(white.g, white.b);
    EXPECT_LT(white.r, 1.0f);
}
} // namespace atelier
