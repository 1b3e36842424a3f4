#pragma once
// The game states every director follows. Only the last published value exists.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class GameStateChange {
    InitLoadingScene = 0,
    InitMainScene = 1,
    Start = 2,
    Success = 3,
    NextLevelPart1 = 4,
    NextLevelPart2 = 5,
    Over = 6,
    Restart = 7,
};

std::string_view ToString(GameStateChange state);
// The trace shows the state by name ("InitMainScene").
void to_json(nlohmann::json& j, GameStateChange state);
} // namespace atelier
