#pragma once
// `--autoplay N`: once the shop is shown, the built-in player plays N levels in a row, prints one line
// per level (level, steps, coins, seconds of game time) and ends the run; a level it cannot finish
// ends the run as a failure with the autoplayer's message.
#include "engine/flow/SequenceHandle.hpp"
#include "game/automation/LevelAutoplay.hpp"

#include <cstdio>
#include <functional>

namespace atelier {
class Application;
class Container;

class AutoplayRun {
public:
    AutoplayRun(Application& app, std::function<Container*()> mainContainer, int levels, std::FILE* out = stdout);

    int LevelsPlayed() const { return m_played; }
    bool Running() const { return m_run.IsRunning(); }

private:
    Sequence M_runIE();

    Application& m_app;
    std::function<Container*()> m_mainContainer;
    int m_levels;
    std::FILE* m_out;
    LevelAutoplay m_player;
    int m_played = 0;
    SequenceHandle m_run;
};
} // namespace atelier
