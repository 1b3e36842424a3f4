/*
 * Checks both halves of the rendering mode rules: applying a mode writes blend factors, keywords
 * and a queue into a material, and resolving turns those stored values into the state used for
 * drawing. A table drives one test through the four modes. The remaining tests cover materials
 * with no stored mode, or with a stored factor that has no meaning, where the shader's defaults
 * step in.
 */
#include "engine/render/RenderingMode.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
// One row holds the numbers stored in the material and, separately, what they resolve to. Opaque
// shows why both are needed: its stored queue of -1 is resolved to 2000.
struct ModeCase {
    RenderingMode mode;
    float src, dst, zWrite;
    bool alphaTest, alphaBlend, premultiply;
    int storedQueue, drawnQueue;
    BlendFactor srcFactor, dstFactor;
};

class RenderingModeTable : public testing::TestWithParam<ModeCase> {};

TEST_P(RenderingModeTable, StoresFactorsKeywordsAndQueue) {
    const ModeCase& c = GetParam();
    Material m("Mat_Cloth");
    // Start from the opposite extreme so every value has to be written, not left over.
    ApplyRenderingMode(m, c.mode == RenderingMode::Opaque ? RenderingMode::Fade : RenderingMode::Opaque);
    // Neither Opaque nor Fade turns this keyword on, so it is forced on here; otherwise a mode
    // that forgot to clear it would still pass.
    m.EnableKeyword(MaterialKeys::AlphaTestOn);
    ApplyRenderingMode(m, c.mode);

    // The fallback of -9 appears in no row, so a value that was never written cannot match by
    // chance.
    EXPECT_FLOAT_EQ(m.GetFloat(MaterialKeys::SrcBlend, -9), c.src);
    EXPECT_FLOAT_EQ(m.GetFloat(MaterialKeys::DstBlend, -9), c.dst);
    EXPECT_FLOAT_EQ(m.GetFloat(MaterialKeys::ZWrite, -9), c.zWrite);
    EXPECT_EQ(m.IsKeywordEnabled(MaterialKeys::AlphaTestOn), c.alphaTest);
    EXPECT_EQ(m.IsKeywordEnabled(MaterialKeys::AlphaBlendOn), c.alphaBlend);
    EXPECT_EQ(m.IsKeywordEnabled(MaterialKeys::AlphaPremultiplyOn), c.premultiply);
    EXPECT_EQ(m.RenderQueue(), c.storedQueue);

    const BlendState s = ResolveBlendState(m);
    EXPECT_EQ(s.src, c.srcFactor);
    EXPECT_EQ(s.dst, c.dstFactor);
    EXPECT_EQ(s.zWrite, c.zWrite > 0.5f);
    EXPECT_EQ(s.queue, c.drawnQueue);
    // Queues above 2500 count as transparent: Cutout at 2450 stays on the opaque side, while Fade
    // and Transparent at 3000 do not.
    EXPECT_EQ(s.Transparent(), c.drawnQueue > 2500);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderingModeTable,
                         testing::Values(ModeCase{RenderingMode::Opaque, 1, 0, 1, false, false, false, -1,
                                                  2000, BlendFactor::One, BlendFactor::Zero},
                                         ModeCase{RenderingMode::Cutout, 1, 0, 1, true, false, false, 2450,
                                                  2450, BlendFactor::One, BlendFactor::Zero},
                                         ModeCase{RenderingMode::Fade, 5, 10, 0, false, true, false, 3000,
                                                  3000, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha},
                                         ModeCase{RenderingMode::Transparent, 1, 10, 0, false, false, true,
                                                  3000, 3000, BlendFactor::One,
                                                  BlendFactor::OneMinusSrcAlpha}));

TEST(RenderingMode, MaterialWithoutModeDrawsWithItsShaderDefaults) {
    const BlendState toon = ResolveBlendState(Material("Mat_Skin", "Toon/Basic"));
    EXPECT_FALSE(toon.Blends());
    EXPECT_TRUE(toon.zWrite);
    EXPECT_EQ(toon.queue, Material::QueueGeometry);

    // No mode was applied here either, yet the state blends and skips depth writes, so the
    // defaults depend on the shader's name.
    const BlendState outline = ResolveBlendState(Material("Mat_PuzzleOutline", "Hologram/Outline"));
    EXPECT_EQ(outline.src, BlendFactor::SrcAlpha);
    EXPECT_EQ(outline.dst, BlendFactor::OneMinusSrcAlpha);
    EXPECT_FALSE(outline.zWrite);
    EXPECT_TRUE(outline.Transparent());
}

TEST(RenderingMode, OutOfRangeStoredFactorFallsBackToTheShader) {
    Material m("Mat_Odd");
    // Each factor falls back by itself: 42 names no blend factor and becomes One, while the valid
    // 10 next to it is kept.
    m.SetFloat(MaterialKeys::SrcBlend, 42);
    m.SetFloat(MaterialKeys::DstBlend, 10);
    const BlendState s = ResolveBlendState(m);
    EXPECT_EQ(s.src, BlendFactor::One);
    EXPECT_EQ(s.dst, BlendFactor::OneMinusSrcAlpha);
}
} // namespace
} // namespace atelier
