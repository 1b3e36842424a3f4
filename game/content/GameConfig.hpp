#pragma once
// The content of the "GameConfig" asset: characters, levels, VIP levels, the colour palette and the
// puzzle titles. Keys are the integers written as JSON strings in the asset.
#include "game/content/SingleLevel.hpp"

#include <map>
#include <string>

namespace atelier {
struct GameConfig {
    std::map<int, std::string> Characters;       // "skin_hair_eyes"
    std::map<int, SingleLevel> Levels;           // keys 1..N
    std::map<int, SingleLevel> VipLevels;        // keys 1..M
    std::map<int, std::string> Colors;           // six hex digits, no "#"
    std::map<int, std::string> PuzzlePointTexts; // puzzle title by number

    bool operator==(const GameConfig&) const = default;
};
} // namespace atelier
