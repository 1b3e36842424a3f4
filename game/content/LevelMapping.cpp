/*
 * Wraps level counters into the 1-based keys of the configuration.
 */
#include "game/content/LevelMapping.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
int LevelKeyFor(int level, int levelCount) {
    if (levelCount <= 0)
        throw std::invalid_argument(fmt::format("level mapping: no level entries (count {}) for level {}", levelCount, level));
    // With 5 entries, level 7 gives 2, level 10 gives 0 and so key 5, and level -1 gives -1 and so
    // key 4.
    int key = level % levelCount; // C++ keeps the sign of `level`
    if (key < 0) key += levelCount;
    return key == 0 ? levelCount : key;
}

int NextVipLevel(int vipLevel, int vipCount) {
    if (vipCount <= 0)
        throw std::invalid_argument(fmt::format("level mapping: no VIP level entries (count {}) after VIP level {}", vipCount, vipLevel));
    if (vipLevel < 0 || vipLevel >= vipCount) return 1;
    return vipLevel + 1;
}
} // namespace atelier
