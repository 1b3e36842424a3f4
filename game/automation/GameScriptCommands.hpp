#pragma once
// The script commands the game serves itself:
//   begin-level    what the start button does: the game state becomes Start, so the level manager
//                  starts the level at its first step (useful while the start panel is not there).
//   autoplay-step  a player finishes the step being played with real touches on the screen; it
//                  starts the play and returns at once, so a script follows it with an `until`.
//                  Steps it cannot play fail the command with a message naming the step.
//   autoplay-level [accept|decline]  the built-in player plays the level from the start panel to the next customer's
//                  start button (LevelAutoplay); the script goes on when it is there, and fails with
//                  the autoplayer's message when a step cannot be played or the flow stops.
#include <functional>

namespace atelier {
class Application;
class Container;

class GameScriptCommands {
public:
    // mainContainer: the main scene's container, or null while the scene is not loaded.
    static void Register(Application& app, std::function<Container*()> mainContainer);
};
} // namespace atelier
