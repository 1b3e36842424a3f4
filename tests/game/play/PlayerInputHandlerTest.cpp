/*
 * Feeds finger events into the engine's input and checks the five values the handler derives from
 * them: position, offset, enter, stay and out. The handler writes to a shared state object, which
 * tests read directly or subscribe to. Finger events only take effect at the next Frame call. Much
 * of the file concerns a second finger, during which the values have to stand still.
 */
#include "game/play/PlayerInputHandler.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace atelier {
namespace {
// The handler is constructed from the two members above it, so they have to be declared first.
class PlayerInputHandlerTest : public ::testing::Test {
protected:
    Input input;
    PlayerInputState state;
    PlayerInputHandler handler{input, state};

    // One frame of the loop: the engine's input first, then the container's tick.
    void Frame() {
        input.BeginFrame();
        handler.Tick();
    }
};

// The touch frame sets enter and stay; the lift frame clears both and sets out. The subscribers
// count how often true arrives, so a value published twice would show up as a second touch or
// lift.
TEST_F(PlayerInputHandlerTest, TouchDownAndLiftInConsecutiveFramesGiveOneEnterAndOneOut) {
    std::vector<bool> enters, outs;
    int enterTrue = 0, outTrue = 0;
    auto a = state.HandleEnter.Subscribe([&](const bool& v) {
        enters.push_back(v);
        enterTrue += v ? 1 : 0;
    });
    auto b = state.HandleOut.Subscribe([&](const bool& v) {
        outs.push_back(v);
        outTrue += v ? 1 : 0;
    });

    input.FingerDown(0, {100, 200});
    Frame();
    EXPECT_TRUE(state.HandleEnter.Value());
    EXPECT_TRUE(state.HandleStay.Value());
    EXPECT_EQ(state.MousePosition.Value(), Vec3(100, 200, 0));
    input.FingerUp(0, {100, 200});
    Frame();
    EXPECT_FALSE(state.HandleEnter.Value());
    EXPECT_TRUE(state.HandleOut.Value());
    EXPECT_FALSE(state.HandleStay.Value());
    // No finger: nothing is written, so the lift stays visible until the next touch.
    Frame();
    Frame();
    EXPECT_TRUE(state.HandleOut.Value());

    // The two idle frames add no entry to either list.
    EXPECT_EQ(enters, (std::vector<bool>{false, true, false})); // the first is the delivery at subscription
    EXPECT_EQ(outs, (std::vector<bool>{false, true}));
    EXPECT_EQ(enterTrue, 1);
    EXPECT_EQ(outTrue, 1);

    // A finger with another id works just as well. Its touch clears the out value left by the
    // previous lift.
    input.FingerDown(1, {10, 10});
    Frame();
    EXPECT_FALSE(state.HandleOut.Value());
    EXPECT_EQ(enterTrue, 2);
}

TEST_F(PlayerInputHandlerTest, MovementIsTheFirstTouchsDeltaSinceTheLastFrame) {
    input.FingerDown(0, {100, 100});
    Frame();
    EXPECT_EQ(state.MouseOffset.Value(), Vec3(0));
    input.FingerMove(0, {130, 90});
    Frame();
    // The offset is the new position minus the last: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(state.MouseOffset.Value(), Vec3(30, -10, 0));
    EXPECT_EQ(state.MousePosition.Value(), Vec3(130, 90, 0));
    Frame(); // held still
    EXPECT_EQ(state.MouseOffset.Value(), Vec3(0));
    EXPECT_TRUE(state.HandleStay.Value());
}

TEST_F(PlayerInputHandlerTest, ASecondFingerFreezesAllFiveValuesUntilOneIsLeft) {
    input.FingerDown(0, {100, 100});
    Frame();
    input.FingerMove(0, {120, 100});
    Frame();
    // Copies taken while one finger plays: position (120, 100) and offset (20, 0). Being copies,
    // they do not follow the state and can be compared later.
    const Vec3 position = state.MousePosition.Value(), offset = state.MouseOffset.Value();
    auto expectFrozen = [&] {
        EXPECT_EQ(state.MousePosition.Value(), position);
        EXPECT_EQ(state.MouseOffset.Value(), offset);
        EXPECT_FALSE(state.HandleEnter.Value());
        EXPECT_FALSE(state.HandleOut.Value());
        EXPECT_TRUE(state.HandleStay.Value());
    };

    input.FingerDown(1, {500, 500});
    input.FingerMove(0, {300, 300});
    Frame();
    expectFrozen();
    // A lifted finger still counts as present in the frame of its lift. That frame therefore has
    // two fingers and stays frozen, and no out is reported.
    input.FingerUp(0, {300, 300}); // the lift of a finger among two is no lift of the player's
    input.FingerMove(1, {520, 520});
    Frame();
    expectFrozen();

    input.FingerMove(1, {540, 540});
    Frame(); // finger 0 is gone: finger 1 alone plays
    EXPECT_EQ(state.MousePosition.Value(), Vec3(540, 540, 0));
    // The offset is 540 - 520 = 20, measured from the finger's own last position and not from the
    // frozen value of 120.
    EXPECT_EQ(state.MouseOffset.Value(), Vec3(20, 20, 0));
    EXPECT_TRUE(state.HandleStay.Value());
}

// Both fingers land in the same frame, so there is never a frame with a single new touch. When one
// is left, stay becomes true without an enter before it; code that listens to enter alone would
// miss this touch.
TEST_F(PlayerInputHandlerTest, OnlyOneFingerLeftPlaysAgain) {
    input.FingerDown(0, {100, 100});
    input.FingerDown(1, {500, 500});
    Frame();
    EXPECT_FALSE(state.HandleStay.Value()); // frozen at the start values
    input.FingerUp(1, {500, 500});
    Frame(); // still two (one ending)
    EXPECT_EQ(state.MousePosition.Value(), Vec3(0));
    input.FingerMove(0, {110, 100});
    Frame();
    EXPECT_EQ(state.MousePosition.Value(), Vec3(110, 100, 0));
    EXPECT_TRUE(state.HandleStay.Value());
    EXPECT_FALSE(state.HandleEnter.Value()); // the finger went down frames ago
}

// Before the reset the position is (150, 100), the offset (50, 0) and stay is true. The values
// change without another tick of the handler.
TEST_F(PlayerInputHandlerTest, ResetZeroesEverything) {
    input.FingerDown(0, {100, 100});
    Frame();
    input.FingerMove(0, {150, 100});
    Frame();
    state.Reset();
    EXPECT_EQ(state.MousePosition.Value(), Vec3(0));
    EXPECT_EQ(state.MouseOffset.Value(), Vec3(0));
    EXPECT_FALSE(state.HandleEnter.Value());
    EXPECT_FALSE(state.HandleOut.Value());
    EXPECT_FALSE(state.HandleStay.Value());
}
} // namespace
} // namespace atelier
