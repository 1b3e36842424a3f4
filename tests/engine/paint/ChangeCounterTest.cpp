/*
 * Checks what a ChangeCounter takes as unchanged: texels equal to the reference given to Watch, or
 * to the texture's own start when none is given, within a tolerance. It also checks that an
 * unsuitable reference is refused.
 */
#include "engine/paint/ChangeCounter.hpp"

#include "PaintTestKit.hpp"

#include <gtest/gtest.h>

using namespace atelier;
using namespace atelier::painttest;

// The brushing step compares against the pattern-less texture it was given, not the paint copy; the
// counter keeps its own copy, so later edits of that texture change nothing.
TEST(ChangeCounter, ComparesAgainstAGivenReferenceCopiedAtWatch) {
    PaintScene s(OneIslandMesh({0, 0, 1, 1}), MakeTexture(16, 16, {10, 10, 10, 255}));
    auto reference = MakeTexture(16, 16, {10, 10, 10, 255});
    for (int x = 0; x < 16; ++x)
        reference->PixelAt(x, 0)[0] = 99; // the top row differs
    auto& counter = s.node->AddComponent<ChangeCounter>();
    counter.Watch(*s.texture, nullptr, reference);
    EXPECT_EQ(counter.Count(), 256u - 16);

    // No texel of the paint matches zeros, so a counter still reading this texture would drop to 0
    // on Recount.
    std::fill(reference->Pixels().begin(), reference->Pixels().end(), 0);
    counter.Recount();
    EXPECT_EQ(counter.Count(), 256u - 16) << "the reference was copied";
}

TEST(ChangeCounter, ToleranceCountsNearColoursAsUnchanged) {
    PaintScene s(OneIslandMesh({0, 0, 1, 1}), MakeTexture(8, 8, {100, 100, 100, 255}));
    auto& counter = s.node->AddComponent<ChangeCounter>();
    counter.Watch(*s.texture, nullptr);
    PaintBrush nudge;
    nudge.radius = 2;
    // Red ends up 2 above the start: too far for the default tolerance, just within a tolerance of
    // 2, which is inclusive. The radius of 2 covers all 64 texels.
    nudge.color = {102 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
    s.texture->Stamp({0.5f, 0.5f}, {0.5f, 0.5f}, UvIslandMap::AnyIsland, nudge);
    EXPECT_EQ(counter.Count(), 0u);
    counter.SetTolerance(2);
    EXPECT_EQ(counter.Count(), 64u);
    EXPECT_THROW(counter.SetTolerance(256), std::invalid_argument);
}

TEST(ChangeCounter, RefusesAReferenceOfAnotherSizeOrFormat) {
    PaintScene s(OneIslandMesh(), MakeTexture(8, 8, {0, 0, 0, 255}));
    auto& counter = s.node->AddComponent<ChangeCounter>();
    // One has half the height, the other the right size but three channels instead of four.
    for (auto bad :
         {MakeTexture(8, 4, {0, 0, 0, 255}), MakeTexture(8, 8, {0, 0, 0, 255}, TextureFormat::RGB8)}) {
        try {
            counter.Watch(*s.texture, nullptr, bad);
            ADD_FAILURE() << "accepted " << bad->Width() << "x" << bad->Height();
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("ChangeCounter reference"), std::string::npos);
        }
    }
    // A refused Watch leaves the counter as it was, watching nothing.
    EXPECT_FALSE(counter.IsWatching());
}
