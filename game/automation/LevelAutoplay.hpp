#pragma once
// The built-in player: plays one level as a player would, from the start panel to the next customer.
// It taps the panels' buttons with real touches at the points where a finger would press them (only
// buttons that a finger could press right now), plays every step with the step autoplayers, claims the
// reward, and answers the offers that follow by its policy. A step without an autoplayer, or a flow that
// stops moving, ends the level with an error that says where it stood.
#include "engine/platform/AppOptions.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "game/types/GameStateChange.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace atelier {
class Application;
class Container;

struct LevelAutoplayReport {
    int level = 0;       // the saved level when the level started
    bool vip = false;    // a VIP customer was served
    int steps = 0;       // steps played
    int coins = 0;       // coins gained from the start button to the next customer
    double seconds = 0;  // game time taken
    std::string error;   // empty when the level was played to the next customer
};

class LevelAutoplay {
public:
    // The flow gives up when nothing it can press appears for this long (unscaled seconds).
    static constexpr float StuckSeconds = 60.0f;
    // A button pressed again waits this long first: an advertisement that was just shown needs a
    // moment to load the next one, as a player would see its indicator spin.
    static constexpr float RepeatPressGap = 1.3f;

    LevelAutoplay(Application& app, std::function<Container*()> mainContainer, AutoplayPolicy policy);
    ~LevelAutoplay();
    LevelAutoplay(const LevelAutoplay&) = delete;
    LevelAutoplay& operator=(const LevelAutoplay&) = delete;

    // Plays the level whose customer is (or is about to be) on the stage; fills `out` when it ends.
    Sequence PlayIE(LevelAutoplayReport& out);

    // Starts the autoplayer of the step being played and returns the sequence that plays it. Throws,
    // naming the step, when the step has no autoplayer.
    static Sequence StepIE(Application& app, Container& main, std::string_view who);

    // One line of `--autoplay`: "level 3: 1 step, 150 coins, 21.4 s".
    static std::string Line(const LevelAutoplayReport& report);

private:
    struct Choice;
    Container& M_main() const;
    // The buttons a finger could press now, in the order the autoplayer would press them.
    std::optional<Choice> M_next(bool levelDone) const;
    Sequence M_tapIE(const Choice& choice);
    std::string M_where() const;

    Application& m_app;
    std::function<Container*()> m_mainContainer;
    AutoplayPolicy m_policy;
    std::optional<GameStateChange> m_state;
    bool m_claimed = false;
    bool m_nextCustomer = false;
    std::map<std::string, int> m_presses; // per "panel/button", this level
    std::map<std::string, double> m_lastPress; // unscaled time of the last press, per "panel/button"
    DisposableBag m_watch;
};
} // namespace atelier
