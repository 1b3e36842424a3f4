#pragma once
// The game moves to a new game state; the UI, data and stage directors react in that order.
#include "game/startup/GameStateChange.hpp"
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_GameStateChange {
    GameStateChange _GameStateChange = GameStateChange::InitLoadingScene;
};

inline void to_json(nlohmann::json& j, const Event_GameStateChange& e) {
    j = nlohmann::json::object();
    j["_GameStateChange"] = e._GameStateChange;
}
} // namespace atelier
