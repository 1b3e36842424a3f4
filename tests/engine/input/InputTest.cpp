/*
 * Feeds finger reports to an Input and checks the touches, pointer and axes that can be read
 * afterwards. The order is the same throughout: report, call BeginFrame, then read, since a report
 * shows only once a frame has begun. Check compares one frame's touch 0 with an Expect, and the
 * other tests read the Input directly.
 */
#include "engine/input/Input.hpp"

#include <gtest/gtest.h>

using namespace atelier;

namespace {
struct Expect {
    int count;
    TouchPhase phase; // of touch 0 (when count > 0)
    Vec2 position;
    Vec2 delta;
};

// An ASSERT here leaves only this helper, so the calling test runs on to its next frame. With no
// touches it returns early, because GetTouch(0) would throw.
void Check(const Input& input, const Expect& e, int frame) {
    ASSERT_EQ(input.TouchCount(), e.count) << "frame " << frame;
    if (e.count == 0) return;
    const Touch& t = input.GetTouch(0);
    EXPECT_EQ(t.phase, e.phase) << "frame " << frame << ": " << ToString(t.phase);
    EXPECT_EQ(t.position, e.position) << "frame " << frame;
    EXPECT_EQ(t.deltaPosition, e.delta) << "frame " << frame;
}
} // namespace

TEST(InputTest, PhasesAcrossFramesForDownMoveUp) {
    Input input;
    const Vec2 a(100, 200), b(130, 180);
    input.FingerDown(0, a);
    input.BeginFrame();
    Check(input, {1, TouchPhase::Began, a, {0, 0}}, 1);
    input.BeginFrame();
    Check(input, {1, TouchPhase::Stationary, a, {0, 0}}, 2);
    input.FingerMove(0, Vec2(110, 190));
    input.FingerMove(0, b); // several moves in a frame add up to one
    input.BeginFrame();
    // The delta spans the whole frame, not the last move: (130, 180) - (100, 200) = (30, -20).
    Check(input, {1, TouchPhase::Moved, b, b - a}, 3);
    // A release carries its own position, so the finger still travels (10, 0) from b in the frame
    // it ends.
    input.FingerUp(0, Vec2(140, 180));
    input.BeginFrame();
    Check(input, {1, TouchPhase::Ended, {140, 180}, {10, 0}}, 4);
    input.BeginFrame();
    Check(input, {0, {}, {}, {}}, 5);
}

TEST(InputTest, PressAndReleaseBetweenTwoFramesShowBothPhases) {
    Input input;
    input.FingerDown(3, Vec2(10, 10));
    input.FingerUp(3, Vec2(10, 10));
    input.FingerDown(3, Vec2(50, 60)); // pressed again before anything ran
    // All three reports wait before the first frame, and each frame takes one phase, so a quick
    // tap is not lost.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began};
    for (int frame = 0; frame < 3; ++frame) {
        input.BeginFrame();
        ASSERT_EQ(input.TouchCount(), 1) << frame;
        EXPECT_EQ(input.GetTouch(0).phase, expected[frame]) << frame;
        EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    }
    EXPECT_EQ(input.GetTouch(0).position, Vec2(50, 60));
}

TEST(InputTest, PointerIsTheFirstTouchSeenAsAMouse) {
    Input input;
    input.FingerDown(0, Vec2(5, 5));
    input.BeginFrame();
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerUp());

    input.FingerDown(1, Vec2(600, 600)); // a second finger does not take the pointer
    input.FingerMove(0, Vec2(25, 1));
    input.BeginFrame();
    EXPECT_FALSE(input.PointerDown());
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.PointerPosition(), Vec2(25, 1));
    // The axes give the pointer's travel in this frame: 25 - 5 = 20 and 1 - 5 = -4.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 20.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -4.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);

    input.FingerCancel(0);
    input.FingerUp(1, Vec2(600, 600));
    input.BeginFrame();
    // A cancelled first touch also counts as the pointer going up.
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(25, 1)) << "the pointer stays where it was";
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST(InputTest, ReportsOfUnknownFingersAreIgnoredAndBadIndexesRefused) {
    Input input;
    input.FingerMove(7, Vec2(1, 1));
    input.FingerUp(7, Vec2(1, 1));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    try {
        input.GetTouch(0);
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "input: no touch 0 (there are 0)");
    }
}
