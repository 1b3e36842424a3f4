#pragma once
// The game states every director follows. Only the last published value exists.
#include <string_view>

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
