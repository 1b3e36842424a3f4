/*
 * Checks that an AlphaCounter follows an eraser stroke without being asked to recount, applies its
 * threshold and refuses a texture that has no alpha channel. The stroke goes through the paintable
 * texture, and the counter watching it is compared with the stroke's own report.
 */
#include "engine/paint/AlphaCounter.hpp"

#include "PaintTestKit.hpp"

#include <gtest/gtest.h>

using namespace atelier;
using namespace atelier::painttest;

// The erasing step reads the raw count between measurements: what an eraser stroke took away.
TEST(AlphaCounter, CountsTexelsWhoseAlphaIsStillSet) {
    PaintScene s(OneIslandMesh({0, 0, 1, 1}), MakeTexture(32, 32, {200, 200, 200, 255}));
    auto& counter = s.node->AddComponent<AlphaCounter>();
    counter.Watch(*s.texture, s.renderer->DrawnMesh());
    const auto before = counter.Count();
    ASSERT_EQ(before, 32u * 32);

    PaintBrush eraser;
    eraser.mode = PaintBlendMode::Replace;
    eraser.color = {0, 0, 0, 0};
    // Only alpha has a weight, so the colour stays and the texels drop out by alpha alone.
    eraser.channels = {0, 0, 0, 1};
    eraser.radius = 4.0f / 32;
    auto r = s.texture->Stamp({0.5f, 0.5f}, {0.5f, 0.5f}, UvIslandMap::AnyIsland, eraser);
    EXPECT_EQ(before - counter.Count(), r.changed) << "a hard eraser clears every texel it changes";
    EXPECT_FLOAT_EQ(counter.Ratio(), static_cast<float>(counter.Count()) / (32 * 32));

    // Erased texels hold 0 and the others 255, so moving the threshold to 0 leaves the count as it
    // was.
    counter.SetThreshold(0);
    EXPECT_EQ(counter.Count(), before - r.changed) << "alpha 0 is not above 0";
    EXPECT_THROW(counter.SetThreshold(255), std::invalid_argument);
}

TEST(AlphaCounter, RefusesATextureWithoutAlpha) {
    PaintScene s(OneIslandMesh(), MakeTexture(8, 8, {0, 0, 0, 255}, TextureFormat::RGB8));
    auto& counter = s.node->AddComponent<AlphaCounter>();
    try {
        counter.Watch(*s.texture, nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("without alpha"), std::string::npos);
    }
}
