/*
 * Drives a frame loop over a real clock, scheduler and scene, and checks the order of the parts
 * inside a frame and how many frames a span of seconds gives. Callbacks, components and a
 * coroutine append to one shared journal, so a single comparison covers the whole order. The
 * fixture owns everything the loop is given by reference or pointer and must outlive it.
 */
#include "engine/app/FrameLoop.hpp"

#include "engine/core/Time.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace atelier {
namespace {
using Journal = std::vector<std::string>;

struct Probe final : Component {
    explicit Probe(Journal& j) : journal(j) {}
    void Update(float dt) override {
        journal.push_back("scene update");
        lastDt = dt;
    }
    void LateUpdate(float) override { journal.push_back("late update"); }
    Journal& journal;
    float lastDt = 0;
};

struct Doomed final : Component {
    explicit Doomed(Journal& j) : journal(j) {}
    void OnDestroy() override { journal.push_back("destroyed"); }
    Journal& journal;
};

Sequence Sequences(SequenceScheduler& s, Journal& j) {
    co_await s.NextFrame();
    j.push_back("sequences");
    co_await s.WaitEndOfFrame();
    j.push_back("end of frame");
}

struct FrameLoopTest : ::testing::Test {
    Time time;
    TweenManager tweens;
    // Declared after the clock and the tweens because it is built from both, and so is destroyed
    // before them.
    SequenceScheduler scheduler{time, tweens};
    Journal journal; // outlives the scene, whose destruction still reports
    Scene scene{"Probe", 0};
    Node& node = scene.CreateNode("probe");
    Probe& probe = node.AddComponent<Probe>(journal);
    Node& doomed = scene.CreateNode("doomed");
    FrameLoopTest() { doomed.AddComponent<Doomed>(journal); }
};

TEST_F(FrameLoopTest, RunsThePartsInTheFramesOrder) {
    bool destroy = false;
    FrameLoop loop({.time = time,
                    .scheduler = &scheduler,
                    .scene = &scene,
                    .input = [&] { journal.push_back("input"); },
                    .tick =
                        [&] {
                            journal.push_back("tick");
                            // Destroyed now, gone only after the frame's end-of-frame sequences.
                            if (destroy) scene.Destroy(doomed);
                        },
                    .render = [&] { journal.push_back("render"); }});
    // The coroutine writes one entry after each of its two waits, which brackets the late update
    // from both sides.
    scheduler.Start(Sequences(scheduler, journal)); // waits for the next frame's sequences
    destroy = true;
    loop.Frame();
    EXPECT_EQ(journal, (Journal{"input", "tick", "scene update", "sequences", "late update", "end of frame", "destroyed",
                                "render"}));
}

TEST_F(FrameLoopTest, PartsLeftOutAreSkippedAndGameTimeIsScaled) {
    FrameLoop loop({.time = time, .scene = &scene});
    loop.Frame();
    time.SetTimeScale(0.5f);
    // The scene receives scaled time: 0.1 s at scale 0.5 arrives as 0.05.
    loop.Frame(0.1f);
    EXPECT_FLOAT_EQ(probe.lastDt, 0.05f);
    EXPECT_EQ(journal, (Journal{"scene update", "late update", "scene update", "late update"}));
}

TEST_F(FrameLoopTest, SecondsRoundToWholeFramesAndRunUntilStopsWhenDone) {
    int ticks = 0;
    FrameLoop loop({.time = time, .tick = [&] { ++ticks; }});
    // Half a second gives 30 ticks, so a default step is 1/60 s.
    loop.Seconds(0.5f);
    EXPECT_EQ(ticks, 30);
    // The limit of 1 s would allow 60 frames, but the condition holds after 10 more, at tick 40.
    EXPECT_TRUE(loop.RunUntil([&] { return ticks == 40; }, 1));
    EXPECT_EQ(ticks, 40);
    // A condition that stays false uses up its 0.1 s, which is 6 frames, and the result is false.
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 0.1f));
    EXPECT_EQ(ticks, 46);
}
} // namespace
} // namespace atelier
