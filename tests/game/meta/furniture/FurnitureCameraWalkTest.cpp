/*
 * Drives the furniture panel's camera through simulated frames and touches and reads back its yaw,
 * pitch and mode. Panel and upgrade events arrive over the bus, and time advances frame by frame,
 * so the expected angles follow from frame counts at 60 frames a second. The tests move through
 * automatic swing, finger control, the stop after an upgrade, and closing with its delayed
 * restore.
 */
#include "FurnitureTestKit.hpp"
#include "engine/input/Input.hpp"
#include "game/meta/furniture/FurnitureCameraWalk.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/types/events/Event_UI_ClsoeFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenFurniturePanel.hpp"
#include "game/types/events/Event_UpgradeFurnitureLevel.hpp"

namespace atelier {
namespace {
using MoveType = FurnitureCameraWalk::MoveType;

class FurnitureCameraWalkTest : public furniture_test::FurnitureFixture {
protected:
    // The virtual cameras are started before the walk that uses one of them, and the destructor
    // shuts the two down in the reverse order.
    FurnitureCameraWalkTest() {
        cameras.Initialize();
        walk.Initialize();
    }
    ~FurnitureCameraWalkTest() override {
        walk.Dispose();
        cameras.Dispose();
    }
    // Finger calls made beforehand are seen by the walk in this frame. Tests here use this helper
    // instead of plain Frame so that the input state advances together with the clock.
    void InputFrame() {
        input.BeginFrame();
        Frame();
    }
    void InputFrames(int n) {
        for (int i = 0; i < n; ++i) InputFrame();
    }
    // Signed, so a turn to the left reads as a negative angle and can be compared with the -50
    // limit directly.
    float Yaw() const { return FurnitureCameraWalk::SignedYaw(walk.M_Camera().Rotation()); }
    // Rotates the forward axis +Z and takes the arcsine of its negated height, so looking down
    // counts as positive and yaw has no influence.
    float Pitch() const { return glm::degrees(std::asin(-(walk.M_Camera().Rotation() * Vec3(0, 0, 1)).y)); }

    Input input;
    Module_VirtualCamera cameras{bus, input, stage};
    FurnitureCameraWalk walk{bus, cameras, input, scheduler, tweens, time};
};

TEST_F(FurnitureCameraWalkTest, ItTurnsOnlyWhileThePanelIsOpenAndSwingsBetweenTheLimits) {
    EXPECT_EQ(&walk.M_Camera(), &cameras.GetCamera(CameraType::UI_Furniture));
    const float pitch = Pitch();
    InputFrames(30);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);

    bus.Publish(Event_UI_OpenFurniturePanel{});
    InputFrames(60);
    EXPECT_NEAR(Yaw(), 10.0f, 0.2f); // 10 degrees a second
    // Five more seconds would carry the yaw from 10 to 60 degrees. It meets +50 after about four,
    // so by now the swing runs backwards.
    InputFrames(60 * 5);
    // Past +50 it is held at the limit and turns back.
    EXPECT_LE(Yaw(), 50.0f + 1e-3f);
    EXPECT_LT(walk.M_AutoWalkVelocity(), 0.0f);
    // From about 40 degrees, ten seconds at 10 degrees a second would end near -60, which is
    // enough to meet the -50 limit and turn once more.
    InputFrames(60 * 10);
    EXPECT_GE(Yaw(), -50.0f - 1e-3f);
    EXPECT_GT(walk.M_AutoWalkVelocity(), 0.0f);
    EXPECT_NEAR(Pitch(), pitch, 1e-2f); // only the yaw swings
}

TEST_F(FurnitureCameraWalkTest, AFingerTakesOverAndLettingGoResumesTheSwing) {
    bus.Publish(Event_UI_OpenFurniturePanel{});
    input.FingerDown(0, {360, 600});
    InputFrame();
    EXPECT_EQ(walk.M_MoveType(), MoveType::HandMove);
    const float before = Yaw();
    input.FingerMove(0, {460, 600});
    InputFrame();
    // -0.1 degrees per pixel: 100 pixels right turn the camera 10 degrees left.
    EXPECT_NEAR(Yaw(), before - 10.0f, 0.05f);
    InputFrames(10); // held still: no turning
    EXPECT_NEAR(Yaw(), before - 10.0f, 0.05f);
    // A move of 860 pixels to the left asks for +86 degrees, from about -10 to 76, which is well
    // past the limit.
    input.FingerMove(0, {-400, 600});
    InputFrame();
    EXPECT_NEAR(Yaw(), 50.0f, 1e-3f); // held at the limit
    input.FingerUp(0, {-400, 600});
    InputFrame();
    EXPECT_EQ(walk.M_MoveType(), MoveType::AutoWalk);
    // Half a second of swing is about 5 degrees, so the check for more than 4 leaves a little
    // room.
    InputFrames(30);
    EXPECT_LT(Yaw(), 50.0f - 4.0f); // the limit sent the swing back
}

TEST_F(FurnitureCameraWalkTest, AnUpgradeTurnsToTheGroupAndResumesTheSwingAFramePlusTwoSecondsLater) {
    bus.Publish(Event_UI_OpenFurniturePanel{});
    InputFrames(30);
    bus.Publish(Event_UpgradeFurnitureLevel{FurnitureLocation::Right});
    EXPECT_EQ(walk.M_MoveType(), MoveType::Stop);
    InputFrame(); // the turn starts on the next frame
    // These 18 frames are the 0.3 seconds of the turn itself.
    InputFrames(18);
    EXPECT_NEAR(Yaw(), walk.M_RotateYOf(FurnitureLocation::Right), 0.05f);
    EXPECT_FLOAT_EQ(walk.M_RotateYOf(FurnitureLocation::Right), 40.0f);
    // Written out, 101 frames: with the 19 already run this makes 120 since the event, one short
    // of the frame plus two seconds after which the swing resumes.
    InputFrames(120 - 19 - 1 + 1);
    EXPECT_EQ(walk.M_MoveType(), MoveType::Stop);
    InputFrame();
    EXPECT_EQ(walk.M_MoveType(), MoveType::AutoWalk);
    EXPECT_NEAR(Yaw(), 40.0f, 0.2f); // at most this frame's turn away from the group
    InputFrames(30);
    EXPECT_GT(std::abs(Yaw() - 40.0f), 3.0f);
}

TEST_F(FurnitureCameraWalkTest, ClosingStopsTheTurningAndRestoresTheCameraHalfASecondLater) {
    const Quat start = walk.M_StartQuaternion();
    bus.Publish(Event_UI_OpenFurniturePanel{});
    InputFrames(120);
    bus.Publish(Event_UI_ClsoeFurniturePanel{});
    EXPECT_FALSE(walk.IsWalking());
    const float held = Yaw();
    // The restore is due after 30 frames; 29 must leave the view untouched.
    InputFrames(29);
    EXPECT_NEAR(Yaw(), held, 1e-4f);
    InputFrame();
    EXPECT_NEAR(Yaw(), FurnitureCameraWalk::SignedYaw(start), 1e-3f);
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1 and not the components.
    EXPECT_NEAR(glm::abs(glm::dot(walk.M_Camera().Rotation(), start)), 1.0f, 1e-5f);
    // The swing's direction and mode carry over to the next opening.
    bus.Publish(Event_UI_OpenFurniturePanel{});
    EXPECT_TRUE(walk.IsWalking());
    InputFrames(60);
    EXPECT_NEAR(Yaw(), 10.0f, 0.2f);
}
} // namespace
} // namespace atelier
