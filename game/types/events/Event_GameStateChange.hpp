#pragma once
// The game moves to a new game state; the UI, data and stage directors react in that order.
#include "game/types/GameStateChange.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_GameStateChange {
    GameStateChange _GameStateChange = GameStateChange::InitLoadingScene;
};

void to_json(nlohmann::json& j, const Event_GameStateChange& e);
} // namespace atelier
