#pragma once
// What the frame loop needs from the game: boot it, tick its services each frame, describe its state
// for the automation snapshot, and shut it down.
#include <nlohmann/json.hpp>

namespace atelier {
class Application;

class GameHost {
public:
    virtual ~GameHost() = default;
    // Composes the game; the first scene is loaded here.
    virtual void Boot(Application& app) = 0;
    // The containers' per-frame ticks.
    virtual void Tick() = 0;
    // Saved keys, in-level data, panels, slots, states: the automation snapshot.
    virtual nlohmann::json Snapshot() = 0;
    // Disposes services and unloads scenes, in reverse order of composition.
    virtual void Shutdown() = 0;
};
} // namespace atelier
