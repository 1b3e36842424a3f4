#pragma once
// The puzzle step's built assets: "Puzzle_Base"; per puzzle set t the outlines "Puzzle_Target_t"
// (laid flat on the board), the pieces "Puzzle_Control_t" (the same shapes, scattered in the
// drawer) and the finished accessory "Puzzle_Show_t" (the pieces put together, sized and placed for
// where the set is worn); "Mat_PuzzleOutline", the see-through outline with "_OutlineWidth" and
// "_HologramColor"; and the two shaders of the pieces, at rest and in the finger ("_Emission").
#include <string_view>
#include <vector>

namespace atelier {
class AssetCache;

inline constexpr std::string_view PuzzleStartShader = "Toon/PuzzleStart";
inline constexpr std::string_view PuzzleHeldShader = "Toon/PuzzleHeld";

void RegisterPuzzleAssets(AssetCache& cache);
// The set numbers that have templates.
const std::vector<int>& PuzzleSetNumbers();
} // namespace atelier
