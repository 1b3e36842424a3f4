#pragma once
// Touches from an automation script, for headless runs: one finger driven by down / move / up /
// tap / drag in reference pixels (origin bottom left, y up). Commands queue steps; Advance plays
// one frame of them into the input, and must run just before Input::BeginFrame. Each step shows in
// the frame it is played:
//   down X Y   the finger goes down (Began)                        1 frame
//   move X Y   it moves there (Moved)                              1 frame
//   up         it is lifted where it is (Ended)                    1 frame
//   tap X Y    down, then up one frame later                       2 frames
//   drag X1 Y1 X2 Y2 S
//              down at the start; every frame a move along the straight line, reaching the end
//              after S seconds of frame time; then up              2 + max(1, ceil(S / dt)) frames
// A script runner waits while IsBusy() before its next command. Commands that make no sense for the
// finger as it will be once the queue is played (a second down, a move or up without down, a tap or
// drag while down, a coordinate or duration that is not a finite number, a negative duration)
// throw std::invalid_argument naming the command and the value.
#include "engine/input/Input.hpp"

#include <deque>

namespace atelier {
class ScriptedTouches {
public:
    static constexpr int kFingerId = 0;

    explicit ScriptedTouches(Input& input) : m_input(input) {}

    void Down(Vec2 position);
    void Move(Vec2 position);
    void Up();
    void Tap(Vec2 position);
    void Drag(Vec2 from, Vec2 to, float seconds);

    // Plays this frame's step; `dt` is the frame's unscaled time.
    void Advance(float dt);
    bool IsBusy() const { return !m_steps.empty(); }
    // Whether the finger is down once every queued step has been played.
    bool WillBeDown() const { return m_downAtEnd; }

private:
    enum class StepKind { Down, Move, Up, Glide };
    struct Step {
        StepKind kind;
        Vec2 from{0.0f};
        Vec2 to{0.0f};
        float seconds = 0;
    };

    void M_requireDown(bool down, const char* command) const;

    Input& m_input;
    std::deque<Step> m_steps;
    bool m_downAtEnd = false;
    Vec2 m_position{0.0f};   // where the finger is (or was last)
    double m_glideTime = 0; // into the glide at the queue's head
};
} // namespace atelier
