/*
 * Exercises the module that turns camera requests into blends between the rig's virtual cameras. A
 * request comes as an event on the bus or as a direct SetCamera call; it sets the brain's blend
 * time and activates a set-up, and the brain moves the main camera as the scene is stepped. The
 * module also feeds finger movement to the brain's input axes until it is disposed. Timing is
 * counted in fixed frames, where the frame that first sees a request shows the start of the blend.
 */
#include "game/presentation/Module_VirtualCamera.hpp"

#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace atelier {
namespace {
// At this step 60 frames make one second, so a blend of 0.5 seconds takes 30 frames.
constexpr float kFrame = 1.0f / 60.0f;

// The brain's ease-in-out weight at a share t of the blend.
float Eased(float t) {
    // The curve is slow at both ends: a quarter of the time gives 0.0625 * 2.5 = 0.15625 of the
    // way, half gives exactly 0.5 and three quarters 0.84375.
    return t * t * (3.0f - 2.0f * t);
}

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class Module_VirtualCameraTest : public ::testing::Test {
protected:
    Module_VirtualCameraTest() {
        // The module must be initialised before the first frame runs, since the tests expect the
        // shop view to be live from then on.
        cameras.Initialize();
        Frames(1); // the shop view is live from the first frame
    }
    // Some tests dispose the module themselves, so Dispose has to stand being called twice.
    ~Module_VirtualCameraTest() override { cameras.Dispose(); }

    // Each frame runs the whole Update pass before LateUpdate. Nothing advances between calls, so
    // a request shows on the camera only after at least one frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Update(kFrame);
            scene.LateUpdate(kFrame);
        }
    }
    Node& CameraNode() { return stage.mainCamera.GetNode(); }
    Vec3 PositionOf(CameraType type) { return cameras.GetCamera(type).Position(); }
    VirtualCamera* Live() { return stage.brain.LiveCamera(); }
    VirtualCamera* SetUp(CameraType type) { return cameras.GetCamera(type).GetComponent<VirtualCamera>(); }
    // Makes `type` live and lets the blend finish.
    void SettleOn(CameraType type) {
        // A blend time of 0 cuts, so two frames are enough whatever was live before.
        cameras.SetCamera(type, 0);
        Frames(2);
    }

    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    EventBus bus;
    Input input;
    // Declared last because it is built on the bus, the input and the stage, which must all
    // outlive it.
    Module_VirtualCamera cameras{bus, input, stage};
};
} // namespace

TEST_F(Module_VirtualCameraTest, ShopViewIsLiveBeforeAnyRequest) {
    EXPECT_EQ(Live(), SetUp(CameraType::Idle_MainDefault));
    ExpectNear(CameraNode().Position(), PositionOf(CameraType::Idle_MainDefault), "camera on the shop view");
}

TEST_F(Module_VirtualCameraTest, NullChangesNothingNotEvenTheBlendTime) {
    cameras.SetCamera(CameraType::Game_FocusWomanDefault, 0.7f);
    // The 0.7 second blend needs 42 frames, so after 60 the camera is at rest and any new blend
    // would stand out.
    Frames(60);
    const VirtualCamera* live = Live();
    const auto stamp = live->ActivationStamp();

    // Null is tried through the event and through the direct call, with times other than 0.7, so
    // that an overwritten blend time would show.
    bus.Publish(Event_CameraChange{CameraType::Null, 5.0f});
    cameras.SetCamera(CameraType::Null, 3.0f);
    Frames(1);

    EXPECT_FLOAT_EQ(stage.brain.DefaultBlendTime(), 0.7f);
    EXPECT_EQ(Live(), live);
    EXPECT_EQ(live->ActivationStamp(), stamp) << "a Null request must not re-activate the live camera";
    EXPECT_FALSE(stage.brain.IsBlending());
    ExpectNear(CameraNode().Position(), PositionOf(CameraType::Game_FocusWomanDefault), "camera stays");
}

TEST_F(Module_VirtualCameraTest, EventBlendsToTheSetUpOverItsTime) {
    const Vec3 from = PositionOf(CameraType::Idle_MainDefault);
    const Vec3 to = PositionOf(CameraType::Game_FocusWomanDefault);
    const float fovFrom = SetUp(CameraType::Idle_MainDefault)->FieldOfView();
    const float fovTo = SetUp(CameraType::Game_FocusWomanDefault)->FieldOfView();

    bus.Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 1.0f});
    EXPECT_FLOAT_EQ(stage.brain.DefaultBlendTime(), 1.0f);
    Frames(1); // the frame that sees the change shows the start of the blend
    EXPECT_EQ(Live(), SetUp(CameraType::Game_FocusWomanDefault));

    const struct {
        int frames; // since the blend started
        const char* what;
    } samples[] = {{0, "start"}, {15, "a quarter"}, {30, "half"}, {45, "three quarters"}};
    // Holds the frames already run, so each sample steps only the difference: 0, 15, 15, 15 and
    // then the last 15 after the loop.
    int done = 0;
    for (const auto& s : samples) {
        Frames(s.frames - done);
        done = s.frames;
        // The blend lasts 60 frames, so the frame number over 60 is the share of time that has
        // passed.
        const float w = Eased(static_cast<float>(s.frames) / 60.0f);
        ExpectNear(CameraNode().Position(), glm::mix(from, to, w), s.what);
        EXPECT_NEAR(stage.mainCamera.FieldOfView(), Lerp(fovFrom, fovTo, w), 1e-3f) << s.what;
        EXPECT_TRUE(stage.brain.IsBlending()) << s.what;
    }
    Frames(60 - done);
    ExpectNear(CameraNode().Position(), to, "end of the blend");
    EXPECT_FALSE(stage.brain.IsBlending());
}

// The curve passes through one half at half time, so the midpoint can be checked without the
// easing formula. For 0.3 seconds that is 18 frames, hence 9.
TEST_F(Module_VirtualCameraTest, HalfTimeIsHalfwayForEveryBlendTime) {
    const struct {
        CameraType target;
        float time;
        int halfFrames;
    } cases[] = {{CameraType::Game_FocusWomanHold, 0.3f, 9},
                 {CameraType::UI_Furniture, 0.5f, 15},
                 {CameraType::Game_PuzzleSuccess, 2.0f, 60}};
    for (const auto& c : cases) {
        // Returns to the same start view for each case, as the previous one stopped in the middle
        // of its blend.
        SettleOn(CameraType::Idle_MainDefault);
        const Vec3 from = CameraNode().Position();
        cameras.SetCamera(c.target, c.time);
        // The additional frame is the one that sees the request and still shows the starting view.
        Frames(1 + c.halfFrames);
        ExpectNear(CameraNode().Position(), glm::mix(from, PositionOf(c.target), 0.5f),
                   ToString(c.target).data());
        // Rotation is blended along the arc between the two set-ups, so the midpoint is a slerp
        // and not a mix of the components.
        const Quat halfway = glm::slerp(cameras.GetCamera(CameraType::Idle_MainDefault).Rotation(),
                                        cameras.GetCamera(c.target).Rotation(), 0.5f);
        EXPECT_NEAR(std::abs(glm::dot(CameraNode().Rotation(), halfway)), 1.0f, 1e-4f) << ToString(c.target);
    }
}

TEST_F(Module_VirtualCameraTest, ZeroTimeCuts) {
    cameras.SetCamera(CameraType::Game_DyeNailsDefault, 0);
    Frames(1);
    ExpectNear(CameraNode().Position(), PositionOf(CameraType::Game_DyeNailsDefault), "cut");
    EXPECT_FALSE(stage.brain.IsBlending());
}

TEST_F(Module_VirtualCameraTest, RequestingTheLiveSetUpAgainRestartsTheBlendFromTheCurrentView) {
    const Vec3 target = PositionOf(CameraType::Game_FocusWomanDefault);
    cameras.SetCamera(CameraType::Game_FocusWomanDefault, 1.0f);
    // One frame to start and 30 of the 60 blend frames, which leaves the camera midway.
    Frames(1 + 30);
    const Vec3 halfway = CameraNode().Position();

    bus.Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 1.0f});
    Frames(1);
    ExpectNear(CameraNode().Position(), halfway, "the new blend starts where the camera is");
    // Half of the new blend covers half of the remaining way, which puts the camera at three
    // quarters of the original distance.
    Frames(30);
    // Without the restart the first blend would have ended on the target by now.
    ExpectNear(CameraNode().Position(), glm::mix(halfway, target, 0.5f), "half of the new blend");
    EXPECT_TRUE(stage.brain.IsBlending());

    // Also after the camera has arrived: a new request blends again, over the new time.
    Frames(60);
    cameras.SetCamera(CameraType::Game_FocusWomanDefault, 0.5f);
    Frames(1);
    // Start and target are the same place now, so the position could not reveal the new blend; the
    // brain's state has to be asked.
    EXPECT_TRUE(stage.brain.IsBlending());
    EXPECT_FLOAT_EQ(stage.brain.DefaultBlendTime(), 0.5f);
}

// The enum value is used directly as the child index, so the rig's child order, the enum order and
// the node names have to change together.
TEST_F(Module_VirtualCameraTest, GetCameraIsTheRigChildOfThatIndex) {
    for (int i = 0; i < StageRig::CameraCount; ++i) {
        const auto type = static_cast<CameraType>(i);
        EXPECT_EQ(&cameras.GetCamera(type), stage.rig.Child(static_cast<std::size_t>(i))) << ToString(type);
        EXPECT_EQ(cameras.GetCamera(type).Name(), ToString(type));
    }
}

// Each refusal must come before the blend time or the live camera is touched, so a bad request
// cannot be half applied.
TEST_F(Module_VirtualCameraTest, MissingSetUpsAndBadTimesAreRefusedWithoutTouchingTheBrain) {
    EXPECT_THROW(cameras.GetCamera(CameraType::Null), std::out_of_range);
    try {
        cameras.SetCamera(static_cast<CameraType>(11), 0.5f);
        FAIL() << "set-up 11 does not exist";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("virtual camera: no camera set-up 11"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(cameras.SetCamera(CameraType::UI_Furniture, -1.0f), std::invalid_argument);
    // NaN compares false with everything, so a plain test for a time below zero would let it
    // through.
    EXPECT_THROW(cameras.SetCamera(CameraType::UI_Furniture, std::numeric_limits<float>::quiet_NaN()),
                 std::invalid_argument);
    // Running a frame gives a wrongly activated set-up the chance to show.
    Frames(1);
    EXPECT_EQ(Live(), SetUp(CameraType::Idle_MainDefault));
    EXPECT_FALSE(stage.brain.IsBlending());
}

TEST_F(Module_VirtualCameraTest, PointerAxesReadTheFingerMovementInThousandths) {
    EXPECT_EQ(stage.brain.InputAxis("Mouse X"), 0.0f) << "no finger";
    input.FingerDown(0, {100, 100});
    input.BeginFrame();
    EXPECT_EQ(stage.brain.InputAxis("Mouse X"), 0.0f) << "a finger that just went down has not moved";
    input.FingerMove(0, {150, 80});
    // Movement is taken up per BeginFrame: from (100, 100) to (150, 80) is 50 and -20, which read
    // as 0.05 and -0.02.
    input.BeginFrame();
    EXPECT_FLOAT_EQ(stage.brain.InputAxis("Mouse X"), 0.05f);
    EXPECT_FLOAT_EQ(stage.brain.InputAxis("Mouse Y"), -0.02f);
    // An axis name other than the two pointer axes reads zero even while the finger is moving.
    EXPECT_EQ(stage.brain.InputAxis("Horizontal"), 0.0f);
    input.FingerUp(0, {150, 80});
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(stage.brain.InputAxis("Mouse X"), 0.0f) << "finger gone";
}

TEST_F(Module_VirtualCameraTest, DisposeStopsListeningAndUnhooksTheAxes) {
    cameras.Dispose();
    input.FingerDown(0, {100, 100});
    input.BeginFrame();
    // With the axes still hooked up, this move of 100 would read as 0.1.
    input.FingerMove(0, {200, 100});
    input.BeginFrame();
    EXPECT_EQ(stage.brain.InputAxis("Mouse X"), 0.0f);
    bus.Publish(Event_CameraChange{CameraType::UI_Furniture, 0.5f});
    Frames(1);
    EXPECT_EQ(Live(), SetUp(CameraType::Idle_MainDefault));
}

TEST_F(Module_VirtualCameraTest, ComposesFromTheContainerWithTheRigRecordBoundFromTheScene) {
    // The fixture's module listens on the same bus and drives the same brain. Left running, it
    // would answer the event itself and the test would pass without the container's module.
    cameras.Dispose();
    Container container;
    container.BindInstance(bus);
    container.BindInstance(input);
    container.BindInstance(stage);
    container.Bind<Module_VirtualCamera>().AsSingle();
    // Nothing resolves the module afterwards, so composing alone must create it and start it
    // listening for the event below to have an effect.
    container.Compose();
    bus.Publish(Event_CameraChange{CameraType::Game_CatwalkDefault, 0});
    Frames(1);
    EXPECT_EQ(Live(), SetUp(CameraType::Game_CatwalkDefault));
    // Stops the container's module while the bus, input and stage it refers to are still alive.
    container.DisposeAll();
}
} // namespace atelier
