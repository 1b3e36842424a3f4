/*
 * Translates a game state into its name, both for direct use and as a JSON string.
 */
#include "game/types/GameStateChange.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
// The returned views point at string literals, which live as long as the program, so callers may
// keep them.
std::string_view ToString(GameStateChange state) {
    switch (state) {
    case GameStateChange::InitLoadingScene: return "InitLoadingScene";
    case GameStateChange::InitMainScene: return "InitMainScene";
    case GameStateChange::Start: return "Start";
    case GameStateChange::Success: return "Success";
    case GameStateChange::NextLevelPart1: return "NextLevelPart1";
    case GameStateChange::NextLevelPart2: return "NextLevelPart2";
    case GameStateChange::Over: return "Over";
    case GameStateChange::Restart: return "Restart";
    }
    // A new state needs its own case above, or it throws here the first time it is named.
    throw std::logic_error(fmt::format("GameStateChange: value {} not implemented", static_cast<int>(state)));
}

void to_json(nlohmann::json& j, GameStateChange state) { j = ToString(state); }
} // namespace atelier
