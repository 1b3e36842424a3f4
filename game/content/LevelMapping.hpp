#pragma once
// From the player's ever-growing level numbers to configuration keys.
namespace atelier {
// The "Levels" key that `level` plays: level mod N, where a remainder of 0 is N, so the keys run
// 1..N and start again. Levels of 0 and below (a damaged save) wrap the same way instead of naming a
// key that cannot exist: 0 -> N, -1 -> N-1. Throws std::invalid_argument when levelCount <= 0.
int LevelKeyFor(int level, int levelCount);

// The VIP entry after `vipLevel`: vipLevel + 1, or 1 once that would pass vipCount (also when the
// saved value is below 0 or beyond the count). Throws std::invalid_argument when vipCount <= 0.
int NextVipLevel(int vipLevel, int vipCount);
} // namespace atelier
