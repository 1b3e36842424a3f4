/*
 * Queues scripted finger commands, plays them frame by frame into a real Input and checks the
 * touches that come out. The fixture's PlayOut stands in for the frame loop and records one Seen
 * per frame with a touch. Tests queue commands first, then play them until both the queue and the
 * screen are empty.
 */
#include "engine/input/ScriptedTouches.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace atelier;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Seen {
    TouchPhase phase;
    Vec2 position;
};

class ScriptedTouchesTest : public ::testing::Test {
protected:
    // Plays frames as the frame loop does (scripted touches, then the input) until the script is
    // idle and the finger has left the screen.
    std::vector<Seen> PlayOut() {
        std::vector<Seen> seen;
        // The guard ends a script that never becomes idle; the size checks in the tests then fail
        // instead of hanging.
        for (int guard = 0; guard < 1000; ++guard) {
            // Read before Advance, so the loop stops only in a frame that began with nothing
            // queued and shows no touch.
            const bool busy = touches.IsBusy();
            touches.Advance(kFrame);
            input.BeginFrame();
            if (input.TouchCount() == 0 && !busy) break;
            if (input.TouchCount() == 1) seen.push_back({input.GetTouch(0).phase, input.GetTouch(0).position});
        }
        return seen;
    }
    // Must stay above touches, which is constructed with a reference to it.
    Input input;
    ScriptedTouches touches{input};
};
} // namespace

TEST_F(ScriptedTouchesTest, EachCommandTakesItsFrames) {
    touches.Down({10, 20});
    touches.Move({30, 40});
    touches.Up();
    touches.Tap({700, 5});
    EXPECT_TRUE(touches.IsBusy());
    std::vector<Seen> seen = PlayOut();
    // Down, Move and Up take a frame each and Tap takes two: 3 + 2 = 5.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[1].position, Vec2(30, 40));
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[2].position, Vec2(30, 40));
    EXPECT_EQ(seen[3].phase, TouchPhase::Began);
    EXPECT_EQ(seen[3].position, Vec2(700, 5));
    EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
    EXPECT_FALSE(touches.IsBusy());
}

TEST_F(ScriptedTouchesTest, DragInterpolatesEveryFrameUntilItsTimeIsUp) {
    struct Case {
        float seconds;
        std::size_t moves;
    };
    // At 60 frames a second 0.5 s gives 30 moves; a drag shorter than a frame still gets one.
    for (const Case c : {Case{0.5f, 30}, Case{0.1f, 6}, Case{0.0f, 1}, Case{0.01f, 1}}) {
        touches.Drag({100, 100}, {400, 700}, c.seconds);
        std::vector<Seen> seen = PlayOut();
        ASSERT_EQ(seen.size(), c.moves + 2) << c.seconds;
        EXPECT_EQ(seen.front().phase, TouchPhase::Began);
        EXPECT_EQ(seen.front().position, Vec2(100, 100));
        for (std::size_t k = 1; k <= c.moves; ++k) {
            EXPECT_EQ(seen[k].phase, TouchPhase::Moved) << c.seconds << " move " << k;
            // For 0.5 s, move 15 has t = 0.5 and is expected at (250, 400). The max avoids
            // dividing by zero, the min holds short drags at the end point.
            const float t = std::min(1.0f, k * kFrame / std::max(c.seconds, 1e-9f));
            EXPECT_NEAR(seen[k].position.x, 100 + 300 * t, 1e-2) << c.seconds << " move " << k;
            EXPECT_NEAR(seen[k].position.y, 100 + 600 * t, 1e-2) << c.seconds << " move " << k;
        }
        EXPECT_EQ(seen[c.moves].position, Vec2(400, 700)) << "the last move lands on the end";
        EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
        EXPECT_EQ(seen.back().position, Vec2(400, 700));
    }
}

TEST_F(ScriptedTouchesTest, CommandsThatDoNotFitTheFingerAreRefused) {
    EXPECT_THROW(touches.Move({1, 1}), std::invalid_argument);
    EXPECT_THROW(touches.Up(), std::invalid_argument);
    EXPECT_THROW(touches.Drag({0, 0}, {1, 1}, -1.0f), std::invalid_argument);
    EXPECT_THROW(touches.Tap({std::nanf(""), 1}), std::invalid_argument);
    touches.Down({1, 1}); // judged against the finger as the queue leaves it
    EXPECT_TRUE(touches.WillBeDown());
    try {
        touches.Tap({2, 2});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "input: tap while the finger is down");
    }
    EXPECT_THROW(touches.Down({2, 2}), std::invalid_argument);
    touches.Up();
    // Only Down and Up play, so the refused commands left nothing in the queue.
    EXPECT_EQ(PlayOut().size(), 2u);
}
