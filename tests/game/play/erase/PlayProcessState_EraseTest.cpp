/*
 * Checks the arithmetic of erasing without a scene: how the shown progress climbs towards the
 * erased percentage, and how each piece's loss of pixels sets the amount of bits it throws off.
 */
#include "game/play/erase/PlayProcessState_Erase.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace atelier {
namespace {
TEST(PlayProcessState_EraseJudge, TwoOrThreeAStepAndNinetyOneFinishes) {
    struct Case {
        int process;
        double erased;
        bool extra;
        int next;
    };
    // Progress moves only while the erased share is ahead of it, by 2, or 3 with the extra step.
    // Reaching 91 jumps to 100: 88 + 3 does, 86 + 2 does not.
    const Case cases[] = {
        {0, 0.0, true, 0},     {0, 0.5, false, 2},   {0, 0.5, true, 3},    {40, 40.0, true, 40}, // never down
        {86, 95.0, false, 88}, {88, 95.0, true, 100}, {89, 95.0, false, 100}, {90, 90.5, false, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayProcessState_Erase::NextProcess(c.process, c.erased, c.extra), c.next)
            << c.process << " at " << c.erased << (c.extra ? " with the extra step" : "");
}

TEST(PlayProcessState_EraseBits, PiecesErasedOneToThreeEmitInThatRatioAndAStillEraserEmitsNone) {
    std::vector<std::int64_t> old = {1000, 1000};
    const std::vector<float> shares = PlayProcessState_Erase::ChangePercents(old, {900, 700});
    ASSERT_EQ(shares.size(), 2u);
    // The losses are 100 and 300, so the shares stand 1 to 3.
    EXPECT_FLOAT_EQ(shares[0] * PlayProcessState_Erase::FineBitsRate, 375.0f);
    EXPECT_FLOAT_EQ(shares[1] * PlayProcessState_Erase::FineBitsRate, 1125.0f);
    EXPECT_FLOAT_EQ(shares[0] * PlayProcessState_Erase::ScrapsRate, 125.0f);
    EXPECT_EQ(old, (std::vector<std::int64_t>{900, 700})) << "the next measurement starts from now";
    // Held still over the garment: nothing changed, no bits.
    const std::vector<float> still = PlayProcessState_Erase::ChangePercents(old, {900, 700});
    // With no loss at all the shares must be plain zeros, not the result of dividing by zero.
    EXPECT_EQ(still, (std::vector<float>{0.0f, 0.0f}));
}
} // namespace
} // namespace atelier
