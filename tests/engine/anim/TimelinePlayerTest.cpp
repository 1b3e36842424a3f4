// The timeline player: speed, hold at the end, markers once and in order (also over long frames),
// activation and camera tracks, graph validity. Time goes in fixed frames of 1/60 s.
#include "engine/anim/TimelinePlayer.hpp"

#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace atelier;

namespace {
constexpr float kTimelineFrame = 1.0f / 60.0f;

// Logs each marker as text so tests can compare whole sequences: the bare method name, or name=N
// when the float is not zero. The float is cut to an int, so 0.5 would log as "=0". The hook runs
// after the entry is added, so a marker whose hook stops the player is still in the log.
struct MarkerLog : Component, TimelineMarkerReceiver {
    std::vector<std::string> calls;
    std::function<void(std::string_view)> onMarker;
    void OnMarker(std::string_view method, const MarkerArgs& args) override {
        calls.push_back(std::string(method) + (args.floatValue != 0 ? "=" + std::to_string(static_cast<int>(args.floatValue)) : ""));
        if (onMarker) onMarker(method);
    }
};

// Keeps one entry per delivered pose, so the list's size tells how many evaluations reached the
// binding.
struct CameraLog : Component, TimelineCameraBinding {
    std::vector<CameraPose> poses;
    void ApplyCameraPose(const CameraPose& pose) override { poses.push_back(pose); }
};

// A ten-second cut: the scissors slide along x from 0 to 10, a dash of the line shows from 2 to 4
// s, the camera rises, and markers pause, play and end the segments.
std::shared_ptr<TimelineAsset> CutTimeline() {
    auto slide = std::make_shared<AnimationClip>("Scissors_Slide");
    // One unit per second: the scissors' x equals the timeline time, and the tests compare the two
    // directly.
    slide->AddPositionKey("", 0, {0, 0, 0}).AddPositionKey("", 10, {10, 0, 0});
    auto tl = std::make_shared<TimelineAsset>("Clothes_TimeLine_Camera_1");
    tl->AddAnimationTrack("Scissors", "scissors", slide);
    tl->AddActivationTrack("Line", "lineGroups/Line_1").AddInterval(2, 4);
    auto& cam = tl->AddCameraTrack("Camera", "Main Camera");
    cam.position.AddKey(0, {0, 0, 0});
    cam.position.AddKey(10, {0, 10, 0});
    cam.fieldOfView = AnimationCurve::Linear(0, 30, 10, 50);
    // Added as 5, 1, 3, 5 but expected to fire as 1, 3, 5, 5. The two at 5 keep the order they
    // were added in, SingleEnd before End.
    tl->AddMarker(5, "_PushEventSingleEnd").AddMarker(1, "_PushEventPause").AddMarker(3, "_PushEventPlay", {1, 0, {}});
    tl->AddMarker(5, "_PushEventEnd");
    tl->SetDuration(10);
    return tl;
}

const std::vector<std::string> kAllMarkers{"_PushEventPause", "_PushEventPlay=1", "_PushEventSingleEnd", "_PushEventEnd"};

class TimelinePlayerTest : public testing::Test {
protected:
    // Node names must match the binding paths in CutTimeline, taken from the root. There is no
    // "Main Camera" node here; the camera stream stays unbound until a test binds it.
    TimelinePlayerTest() {
        scene.CreateNode("scissors", &root);
        line = &scene.CreateNode("Line_1", &scene.CreateNode("lineGroups", &root));
        log = &root.AddComponent<MarkerLog>();
        player = &root.AddComponent<TimelinePlayer>();
        player->SetAsset(CutTimeline());
    }
    Node& Scissors() { return *root.Find("scissors"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player->Tick(kTimelineFrame);
    }

    // Must stay above root, whose initialiser already creates a node in it: members are
    // initialised in declaration order.
    Scene scene{"test", 0};
    Node& root = scene.CreateNode("Clothes_TimeLine_Camera_1");
    Node* line = nullptr;
    MarkerLog* log = nullptr;
    TimelinePlayer* player = nullptr;
};
} // namespace

TEST_F(TimelinePlayerTest, SpeedScalesTheGameClockAndZeroStandsStill) {
    struct Case {
        float speed;
        double time;
    };
    // 90 frames are 1.5 s, so speed 2 gives 3 and speed 0.5 gives 0.75, all short of the end at
    // 10. One player serves all four cases, hence the stop and the jump to 0 before each.
    for (const Case c : {Case{0, 0}, Case{1, 1.5}, Case{2, 3}, Case{0.5f, 0.75}}) {
        player->Stop();
        player->SetTime(0);
        player->SetSpeed(c.speed);
        player->Play();
        Frames(90);
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        EXPECT_NEAR(player->Time(), c.time, 1e-4);
        EXPECT_NEAR(Scissors().LocalPosition().x, c.time, 1e-3);
        EXPECT_TRUE(player->IsPlaying());
    }
}

TEST_F(TimelinePlayerTest, TheEndHoldsTheLastFrameAndStaysPlaying) {
    player->SetSpeed(3);
    player->Play();
    Frames(240); // 12 s of timeline in 4 s
    EXPECT_DOUBLE_EQ(player->Time(), 10);
    EXPECT_FLOAT_EQ(Scissors().LocalPosition().x, 10);
    EXPECT_TRUE(player->IsPlaying());
    // Moves the node off the track's value, so that only applying the last frame again can bring x
    // back to 10.
    Scissors().SetLocalPosition({-1, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(Scissors().LocalPosition().x, 10) << "holding means the last frame is applied again";
    EXPECT_EQ(log->calls, kAllMarkers);
}

TEST_F(TimelinePlayerTest, MarkersFireOnceEachInOrderHoweverTheFramesFall) {
    for (float step : {kTimelineFrame, 0.5f, 4.5f, 7.0f, 100.0f}) {
        log->calls.clear();
        player->Stop();
        player->SetTime(0);
        player->Play();
        // With 4.5 s frames the first tick passes the markers at 1 and 3 and the second tick both
        // at 5; a single 100 s frame has to fire all four in order.
        for (double t = 0; t < 12; t += step) player->Tick(step);
        EXPECT_EQ(log->calls, kAllMarkers) << "frames of " << step << " s";
    }
}

TEST_F(TimelinePlayerTest, StandingStillOnAMarkerFiresItOnceAndSetTimeJumpsFireNothing) {
    // The jump skips the marker at 1, but the one at 3 is due on the first tick because the time
    // stands exactly on it, even at speed 0.
    player->SetTime(3);
    player->SetSpeed(0);
    player->Play();
    Frames(30);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"_PushEventPlay=1"})) << "reached once, then standing still";

    log->calls.clear();
    player->SetTime(6); // jumps over the markers at 5
    player->SetSpeed(1);
    Frames(30);
    EXPECT_TRUE(log->calls.empty());

    // Pause keeps the time; resuming does not fire what was already passed.
    player->Pause();
    Frames(30);
    EXPECT_NEAR(player->Time(), 6.5, 1e-4);
    player->Play();
    Frames(1);
    EXPECT_TRUE(log->calls.empty());
}

TEST_F(TimelinePlayerTest, AReceiverThatStopsTheTimelineDropsTheMarkersStillDueThatFrame) {
    // The 8 s tick passes both markers at 5; stopping inside the first one's call must keep the
    // second from being sent.
    log->onMarker = [&](std::string_view method) {
        if (method == "_PushEventSingleEnd") player->Stop();
    };
    player->Play();
    player->Tick(8);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"_PushEventPause", "_PushEventPlay=1", "_PushEventSingleEnd"}));
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(TimelinePlayerTest, ALoopingTimelineFiresItsMarkersOnEveryPass) {
    player->SetWrapMode(TimelineWrapMode::Loop);
    player->Play();
    player->Tick(23); // two whole passes and a bit
    // 23 s is 10 + 10 + 3: two passes of four markers, then those at 1 and 3 of the third pass,
    // ten in all. The one at 3 counts because the tick ends exactly on it.
    EXPECT_EQ(log->calls.size(), 2 * kAllMarkers.size() + 2);
    EXPECT_NEAR(player->Time(), 3, 1e-6);
}

TEST_F(TimelinePlayerTest, ActivationTrackShowsItsNodeInsideItsIntervalsAtAnyEvaluatedTime) {
    struct Case {
        double time;
        bool active;
    };
    // An interval includes its start and excludes its end: active at 2, inactive at 4. The step
    // back from 10 to 2.5 shows that the state depends on the evaluated time alone, not on the
    // direction of travel.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3.9, true}, Case{4, false}, Case{10, false}, Case{2.5, true}}) {
        player->SetTime(c.time);
        player->Evaluate();
        EXPECT_EQ(line->ActiveSelf(), c.active) << "at " << c.time;
        EXPECT_NEAR(Scissors().LocalPosition().x, c.time, 1e-4) << "evaluation at an arbitrary time";
    }
    EXPECT_TRUE(log->calls.empty()) << "evaluating fires no markers";
}

TEST_F(TimelinePlayerTest, TheCameraTrackFeedsWhateverIsBoundToItsStream) {
    // Moves the timeline's node so that a pose in local space would show: at 5 s the track gives
    // (0, 5, 0), which must arrive as (0, 5, 5).
    root.SetLocalPosition({0, 0, 5});
    auto& camera = scene.CreateNode("Main Camera").AddComponent<CameraLog>();
    EXPECT_TRUE(player->HasCameraStream("Main Camera"));
    EXPECT_THROW(player->BindCameraStream("Side Camera", camera), std::invalid_argument);
    player->BindCameraStream("Main Camera", camera);
    EXPECT_EQ(player->CameraStreamBinding("Main Camera"), &camera);
    player->SetTime(5);
    player->Evaluate();
    ASSERT_EQ(camera.poses.size(), 1u);
    EXPECT_NEAR(camera.poses[0].position.y, 5, 1e-4);
    EXPECT_NEAR(camera.poses[0].position.z, 5, 1e-4) << "relative to the timeline's node";
    EXPECT_NEAR(camera.poses[0].fieldOfView, 40, 1e-4);

    player->UnbindCameraStream("Main Camera");
    player->Evaluate();
    EXPECT_EQ(camera.poses.size(), 1u);

    // A bound component that is destroyed is dropped, not called.
    player->BindCameraStream("Main Camera", camera);
    scene.DestroyImmediate(camera.GetNode());
    player->Evaluate();
    EXPECT_EQ(player->CameraStreamBinding("Main Camera"), nullptr);
}

TEST_F(TimelinePlayerTest, TheGraphIsValidOnlyWhenBuiltWithAnAssetAndEveryBinding) {
    EXPECT_FALSE(player->IsValid()) << "not built yet";
    player->Play();
    EXPECT_TRUE(player->IsValid());
    player->Stop();
    EXPECT_FALSE(player->IsValid()) << "Stop tears the graph down";

    // The line pointer dangles from here on. Evaluate rebuilds the graph after Stop and reports
    // the lost node; the unbound camera stream is not counted as missing, here or in the valid
    // graph above.
    scene.DestroyImmediate(*line);
    player->Evaluate();
    EXPECT_FALSE(player->IsValid());
    ASSERT_EQ(player->MissingBindings().size(), 1u);
    EXPECT_NE(player->MissingBindings()[0].find("lineGroups/Line_1"), std::string::npos) << player->MissingBindings()[0];
    player->SetTime(4);
    player->Evaluate();
    EXPECT_NEAR(Scissors().LocalPosition().x, 4, 1e-4) << "what is bound still plays";

    // Without an asset, Play and Tick must do no harm: the graph stays invalid and the duration is
    // 0.
    player->SetAsset(nullptr);
    player->Play();
    player->Tick(1);
    EXPECT_FALSE(player->IsValid());
    EXPECT_DOUBLE_EQ(player->Duration(), 0);
}
