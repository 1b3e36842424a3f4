#include "engine/core/SystemMemory.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace atelier {
namespace {
// A level's worth of blocks freed between levels must leave the process's resident memory, and the
// heap figure must follow what is held. Blocks of 48 KB stay inside the allocator's heap (bigger
// ones are mapped on their own and go back to the system anyway).
TEST(SystemMemory, FreedLevelMemoryLeavesResidentMemory) {
    constexpr std::size_t kBlock = 48 * 1024, kBlocks = 1400; // about 64 MB
    const std::int64_t heapBefore = HeapInUseBytes();
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::memset(blocks.back().get(), static_cast<int>(i), kBlock);
    }
    // A small block allocated last keeps the heap's top in use, so only returning the free pages in
    // the middle of the heap can shrink it.
    auto keep = std::make_unique<char[]>(64);
    const std::int64_t residentHeld = ResidentBytes();
    const std::int64_t heapHeld = HeapInUseBytes();
    blocks.clear();
    ReturnFreeMemory();
    const std::int64_t residentAfter = ResidentBytes();
    const std::int64_t heapAfter = HeapInUseBytes();
    constexpr std::int64_t kTotal = static_cast<std::int64_t>(kBlock * kBlocks);
    EXPECT_LT(residentAfter, residentHeld - kTotal / 2);
    if (heapBefore >= 0) {
        EXPECT_GE(heapHeld - heapBefore, kTotal);
        EXPECT_LT(heapAfter, heapHeld - kTotal / 2);
    }
}
} // namespace
} // namespace atelier
