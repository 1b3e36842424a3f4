/*
 * Sends mouse and finger events in window terms to DesktopTouchInput and reads them back from
 * Input as touches in reference pixels. Events become visible at the next BeginFrame, so each step
 * sends, begins a frame, then checks.
 */
#include "engine/input/DesktopTouchInput.hpp"

#include <gtest/gtest.h>

using namespace atelier;

namespace {
class DesktopTouchInputTest : public ::testing::Test {
protected:
    // A 1600 x 900 window: the reference screen is 506.25 wide from x = 546.875.
    DesktopTouchInputTest() { desktop.SetLetterbox(Letterbox::Fit(1600, 900)); }
    // Must stay declared before desktop, whose initializer uses it, as members are built in order.
    Input input;
    DesktopTouchInput desktop{input};
};
} // namespace

TEST_F(DesktopTouchInputTest, LeftMouseButtonIsOneFingerInReferencePixels) {
    desktop.MouseMotion({800, 450}); // hovering is no touch
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    desktop.MouseButton(true, {800, 450});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The scale is 900 / 1280 = 0.703125, so x is (800 - 546.875) / 0.703125 = 360 and y is 450 /
    // 0.703125 = 640.
    EXPECT_NEAR(input.GetTouch(0).position.x, 360, 1e-3);
    EXPECT_NEAR(input.GetTouch(0).position.y, 640, 1e-3);

    desktop.MouseMotion({0, 0}); // off the reference screen: held at its corner
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Reference y points up, so the window's top edge is 1280.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(0, 1280));

    desktop.MouseButton(false, {0, 0});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame, then dropped.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(DesktopTouchInputTest, PressOnTheBarsStartsNothing) {
    desktop.MouseButton(true, {100, 450});
    // Dragging onto the reference screen must not turn a press at x = 100, left of 546.875, into a
    // touch.
    desktop.MouseMotion({800, 450});
    desktop.MouseButton(false, {800, 450});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(DesktopTouchInputTest, FingersGetSmallIdsAndFocusLossCancelsThem) {
    using A = DesktopTouchInput::FingerAction;
    // Finger positions are fractions of the window, so this is its center.
    desktop.Finger(A::Down, 9001, {0.5f, 0.5f});
    desktop.MouseButton(true, {800, 100});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_NEAR(input.GetTouch(0).position.y, 640, 1e-3);

    desktop.CancelAll();
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
    desktop.Finger(A::Up, 9001, {0.5f, 0.5f}); // its release after the cancel changes nothing
    input.BeginFrame();
    // The mouse button was never released, yet its canceled touch doesn't come back.
    EXPECT_EQ(input.TouchCount(), 0);
}
