/*
 * Checks tweens by stepping a manager through fixed frames and comparing the tweened values with
 * numbers worked out by hand. A tween reads its start through a getter and writes through a
 * setter, so a test sees progress directly in a local variable or a scene node. No time passes
 * outside the ticking helper, so frame counts stand for seconds at 60 per second. The later tests
 * turn to lifetime: killing by target, killing from inside callbacks, and nodes destroyed while
 * their tweens run.
 */
#include "engine/flow/TweenManager.hpp"

#include "engine/scene/Scene.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace atelier;

namespace {
// One step is 1/60 s, so a 0.5 s tween takes 30 frames and a 0.1 s delay takes 6.
constexpr float kTweenDt = 1.0f / 60.0f;

// Scaled and unscaled time are passed separately so that a test can freeze one: dt = 0 with a
// normal unscaledDt acts as a paused game.
void TickTweens(TweenManager& tweens, int frames, float dt = kTweenDt, float unscaledDt = kTweenDt) {
    for (int i = 0; i < frames; ++i)
        tweens.Update(dt, unscaledDt);
}

// A float the tests tween, with its accessors.
struct Value {
    float v = 0;
    // Both accessors capture this, so a Value has to stay at its address for as long as a tween
    // may still call them.
    std::function<float()> Get() {
        return [this] { return v; };
    }
    std::function<void(float)> Set() {
        return [this](float x) { v = x; };
    }
};

// Listed by hand: an ease that is not in this array is not covered by the sampling test below.
constexpr Ease kAllEases[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                              Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                              Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,     Ease::OutBack,
                              Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic};

// Angle between two rotations; atan2 keeps small angles precise.
float QuatAngleDegrees(const Quat& a, const Quat& b) {
    // The rotation that leads from a to b. A quaternion and its negative are the same rotation,
    // hence the abs on w: d = (0, 0, 0, -1) gives 0 degrees, where the signed w would give 360.
    const Quat d = glm::inverse(a) * b;
    return glm::degrees(2 * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::abs(d.w)));
}
} // namespace

TEST(TweenManager, ValueFollowsTheEaseAtSampleTimes) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        TweenManager tweens;
        Value x{2};
        tweens.To(x.Get(), x.Set(), 6.0f, 1.0f).SetEase(ease);
        int frame = 0;
        for (int sample : {12, 30, 42}) { // t = 0.2, 0.5, 0.7
            // Time accumulates in the manager, so only the frames since the last sample are run:
            // 12, then 18, then 12.
            TickTweens(tweens, sample - frame);
            frame = sample;
            EXPECT_NEAR(x.v, 2 + 4 * EvaluateEase(ease, sample / 60.0f), 1e-4f) << "frame " << sample;
        }
        TickTweens(tweens, 60 - frame);
        // An exact compare on purpose: sixty added float steps need not sum to exactly 1, yet the
        // end value must be hit without a remainder.
        EXPECT_EQ(x.v, 6.0f) << "lands exactly on the end value";
    }
}

TEST(TweenManager, DefaultsToOutQuadAndRunsItsCallbacksInOrder) {
    TweenManager tweens;
    Value x;
    std::vector<std::string> log;
    int updates = 0;
    Tween t = tweens.To(x.Get(), x.Set(), 10.0f, 0.5f)
                  .OnStart([&] { log.push_back("start"); })
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    EXPECT_TRUE(t.IsActive());
    TickTweens(tweens, 15); // t = 0.5 of the way
    EXPECT_NEAR(x.v, 10 * (1 - 0.25f), 1e-4f) << "OutQuad: 1 - (1 - t)^2";
    TickTweens(tweens, 15);
    EXPECT_EQ(x.v, 10.0f);
    // One OnUpdate per frame over 0.5 s, the finishing frame included.
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    t.Kill(true); // a handle to an ended tween does nothing
    // A completing kill that still reached the ended tween would have logged "complete" or "kill"
    // again.
    EXPECT_EQ(log.size(), 3u);
}

TEST(TweenManager, DelayRelativeFromAndUnscaled) {
    TweenManager tweens;
    Value a{1}, b{3}, c{0}, d{0};
    // Five tweens on floats and one on an int run side by side in one manager, each with a single
    // setting changed, so the same 21 frames check them all.
    tweens.To(a.Get(), a.Set(), 2.0f, 0.5f).SetDelay(0.1f).SetEase(Ease::Linear);
    tweens.To(b.Get(), b.Set(), 2.0f, 0.5f).SetRelative().SetEase(Ease::Linear);
    tweens.To(c.Get(), c.Set(), 1.0f, 0.5f).SetFrom(5.0f).SetEase(Ease::Linear);
    tweens.To(d.Get(), d.Set(), 1.0f, 0.5f).SetUnscaled().SetEase(Ease::Linear);
    Value e;
    int count = 0;
    tweens.To(e.Get(), e.Set(), 1, 0.5f).SetEase(Ease::Linear); // an int end on a float value
    // The int getter makes this an int tween. At frame 21 it stands at 10 * 0.7, which in floats
    // may fall just below 7; truncating could then give 6.
    tweens.To([&count] { return count; }, [&count](int n) { count = n; }, 10, 0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(c.v, 5.0f) << "the from value shows at once";
    TickTweens(tweens, 5, /*dt=*/kTweenDt, kTweenDt);
    EXPECT_EQ(a.v, 1.0f) << "still in its delay";
    a.v = 0; // the start value is read when the delay is over
    // The first of these frames uses up the 6-frame delay, the other 15 are half of the 30-frame
    // tween. The total is now 21 frames, or 0.7 of the way for the tweens without a delay.
    TickTweens(tweens, 1 + 15);
    EXPECT_NEAR(a.v, 1.0f, 1e-4f) << "halfway from 0 to 2";
    EXPECT_NEAR(b.v, 3 + 2 * (21 / 30.0f), 1e-4f) << "relative: from 3 by 2";
    EXPECT_NEAR(c.v, 5 - 4 * (21 / 30.0f), 1e-4f);
    EXPECT_NEAR(e.v, 21 / 30.0f, 1e-4f) << "the getter decides the value type";
    EXPECT_EQ(count, 7) << "ints round";
    // d has 21 of its 30 frames behind it, so 30 more unscaled ones carry it past its end.
    TickTweens(tweens, 30, /*dt=*/0, /*unscaledDt=*/kTweenDt);
    EXPECT_EQ(d.v, 1.0f) << "unscaled runs while the game is paused";
    EXPECT_NEAR(a.v, 1.0f, 1e-4f) << "scaled ones wait";
    // Refused input: a negative duration, a loop count of zero (-1 means endless), and a from
    // value whose type differs from the getter's.
    EXPECT_THROW(tweens.To(a.Get(), a.Set(), 1.0f, -1), std::invalid_argument);
    EXPECT_THROW(tweens.To(a.Get(), a.Set(), 1.0f, 1).SetLoops(0), std::invalid_argument);
    EXPECT_THROW(tweens.To(a.Get(), a.Set(), 1.0f, 1).SetFrom(Vec3(1)), std::invalid_argument);
}

TEST(TweenManager, LoopsRestartYoyoAndEndless) {
    struct Row {
        const char* name;
        int loops;
        LoopType type;
        int frames;   // of 60 per loop
        float expect; // linear from 0 to 10
        bool active;
    };
    const Row rows[] = {
        {"restart, into loop 2", 2, LoopType::Restart, 75, 2.5f, true},
        {"restart, done", 2, LoopType::Restart, 120, 10, false},
        {"yoyo, coming back", 2, LoopType::Yoyo, 75, 7.5f, true},
        {"yoyo, even count ends at the start", 2, LoopType::Yoyo, 120, 0, false},
        {"yoyo, odd count ends at the end", 3, LoopType::Yoyo, 180, 10, false},
        {"endless yoyo, loop 12 (backwards)", -1, LoopType::Yoyo, 675, 7.5f, true},
        {"endless restart, loop 11", -1, LoopType::Restart, 615, 2.5f, true},
    };
    // 75 frames are 1.25 loops: a restart is at 2.5 again, a yoyo has come back from 10 to 7.5.
    // 675 frames are 11.25 loops, and the twelfth loop of a yoyo runs backwards; 615 are 10.25, a
    // quarter into the eleventh.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TweenManager tweens;
        Value x;
        int completes = 0;
        Tween t = tweens.To(x.Get(), x.Set(), 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(row.loops, row.type)
                      .OnComplete([&] { ++completes; });
        TickTweens(tweens, row.frames);
        EXPECT_NEAR(x.v, row.expect, 1e-3f);
        EXPECT_EQ(t.IsActive(), row.active);
        EXPECT_EQ(completes, row.active ? 0 : 1) << "OnComplete once, after the last loop";
        if (row.loops < 0) {
            t.Complete();
            // The end value counts here, not the direction of the current loop: the yoyo row was
            // on its way back at 7.5.
            EXPECT_EQ(x.v, 10.0f) << "completing an endless tween jumps to its end";
            EXPECT_EQ(completes, 1);
        }
    }
}

TEST(TweenManager, KillByTargetAndCompleteOnKill) {
    TweenManager tweens;
    Value a, b, c;
    // Only the addresses serve as targets; the values are not read.
    int key1 = 0, key2 = 0;
    std::vector<std::string> log;
    tweens.To(a.Get(), a.Set(), 10.0f, 1.0f).SetTarget(&key1).OnComplete([&] {
        log.push_back("a complete");
    });
    // A delay of 5 s is 300 frames, so this tween has not started when the kill comes after 6.
    tweens.To(b.Get(), b.Set(), 10.0f, 1.0f).SetTarget(&key1).SetDelay(5).OnStart([&] {
        log.push_back("b start");
    });
    Tween other = tweens.To(c.Get(), c.Set(), 10.0f, 1.0f).SetTarget(&key2);
    TickTweens(tweens, 6);
    EXPECT_TRUE(tweens.IsTweening(&key1));
    const float cBefore = c.v;
    // The result counts the tweens ended, delayed ones included. The log below also fixes their
    // order: the one created first completes first.
    EXPECT_EQ(tweens.Kill(&key1, /*complete=*/true), 2);
    EXPECT_EQ(a.v, 10.0f);
    EXPECT_EQ(b.v, 10.0f) << "completing a delayed tween starts it first";
    EXPECT_EQ(log, (std::vector<std::string>{"a complete", "b start"}));
    EXPECT_FALSE(tweens.IsTweening(&key1));
    EXPECT_TRUE(other.IsActive());
    TickTweens(tweens, 1);
    EXPECT_GT(c.v, cBefore) << "other targets go on";
    EXPECT_EQ(tweens.Kill(&key2), 1);
    const float cKilled = c.v;
    TickTweens(tweens, 10);
    EXPECT_EQ(c.v, cKilled) << "a plain kill leaves the value where it was";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenManager, KillingFromCallbacksAndDuringUpdateIsSafe) {
    TweenManager tweens;
    Value a, b, c, d;
    int aUpdates = 0, completes = 0, kills = 0;
    // Declared ahead of ta because ta's callback captures it by reference. It gets its tween
    // further down, before the first Update can run that callback.
    Tween tb;
    Tween ta = tweens.To(a.Get(), a.Set(), 1.0f, 1.0f).OnUpdate([&] {
        if (++aUpdates == 3) {
            tb.Kill();     // a later tween, in the same Update
            ta.Kill(true); // itself, completing, from inside its own update
        }
    });
    ta.OnComplete([&] {
        ++completes;
        ta.Kill(true); // again, from OnComplete: no second OnComplete
        // A tween made inside a callback waits for the next Update.
        tweens.To(c.Get(), c.Set(), 1.0f, 0.0f);
    });
    ta.OnKill([&] { ++kills; });
    tb = tweens.To(b.Get(), b.Set(), 1.0f, 1.0f);
    TickTweens(tweens, 3);
    const float bKilled = b.v;
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    // Completing from inside the third OnUpdate must not call OnUpdate once more.
    EXPECT_EQ(aUpdates, 3);
    // Even a tween of zero duration has not written its value yet; the next tick brings it to 1.
    EXPECT_EQ(c.v, 0.0f);
    TickTweens(tweens, 1);
    EXPECT_EQ(c.v, 1.0f);
    EXPECT_EQ(b.v, bKilled);
    // KillAll from a callback in the middle of the list.
    tweens.To(a.Get(), a.Set(), 0.0f, 1.0f).OnUpdate([&] { tweens.KillAll(); });
    // Created after the tween that calls KillAll, so it is still waiting for its turn when the
    // first tick kills it. The second tick runs on the emptied list.
    tweens.To(d.Get(), d.Set(), 5.0f, 1.0f);
    TickTweens(tweens, 2);
    EXPECT_EQ(d.v, 0.0f) << "killed before its turn";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenManager, NodeTweensMoveRotateScale) {
    Scene scene("s", 0);
    Node& parent = scene.CreateNode("parent");
    parent.SetLocalPosition({10, 0, 0});
    Node& n = scene.CreateNode("n", &parent);
    Node& spin = scene.CreateNode("spin");
    Node& turn = scene.CreateNode("turn");
    TweenManager tweens;
    // The node starts at world (10, 0, 0) through its parent, so halfway to (0, 4, 0) is (5, 2,
    // 0).
    tweens.Move(n, {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
    tweens.Scale(n, 3.0f, 1.0f).SetEase(Ease::Linear);
    // 270 degrees is the same orientation as -90, so the default mode turns 90 the other way and
    // stands at -45 halfway.
    tweens.LocalRotate(spin, Vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
    tweens.LocalRotate(turn, Vec3(0, 400, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    TickTweens(tweens, 30);
    EXPECT_NEAR(glm::distance(n.Position(), Vec3(5, 2, 0)), 0, 1e-4f);
    EXPECT_NEAR(n.LocalScale().x, 2, 1e-4f);
    EXPECT_NEAR(QuatAngleDegrees(spin.LocalRotation(), EulerDegrees(0, -45, 0)), 0, 0.05f)
        << "the short way: -90";
    EXPECT_NEAR(QuatAngleDegrees(turn.LocalRotation(), EulerDegrees(0, 200, 0)), 0, 0.05f)
        << "beyond 360: half of 400";
    TickTweens(tweens, 30);
    EXPECT_NEAR(glm::distance(n.Position(), Vec3(0, 4, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(n.LocalPosition(), Vec3(-10, 4, 0)), 0, 1e-4f) << "world move under a parent";
    EXPECT_NEAR(QuatAngleDegrees(spin.LocalRotation(), EulerDegrees(0, 270, 0)), 0, 0.05f);

    Node& bar = scene.CreateNode("bar");
    bar.SetLocalPosition({1, 2, 3});
    tweens.LocalMoveY(bar, 0, 0.5f);
    tweens.LocalMoveX(bar, 5, 0.5f).SetDelay(0.25f);
    // No SetTarget was called, and the delayed tween counts too.
    EXPECT_EQ(tweens.Kill(&bar), 2) << "node tweens answer to their node";
}

TEST(TweenManager, NodeTweenStopsSilentlyWhenTheNodeDies) {
    Scene scene("s", 0);
    Node& n = scene.CreateNode("n");
    TweenManager tweens;
    // Shared by OnComplete and OnKill, so either one firing shows up.
    int callbacks = 0;
    Tween t = tweens.LocalMoveX(n, 5, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Tween paused = tweens.Scale(n, 2.0f, 1.0f);
    // A paused tween does not advance, so its dead node has to be noticed some other way than by
    // writing to it.
    paused.Pause();
    TickTweens(tweens, 10);
    scene.Destroy(n);
    TickTweens(tweens, 1); // pending destroy: still a live node
    EXPECT_TRUE(t.IsActive());
    scene.FlushDestroyed();
    EXPECT_FALSE(t.IsActive()) << "the node's token expired";
    TickTweens(tweens, 60); // touching the freed node here would be a use after free
    t.Complete();
    EXPECT_EQ(callbacks, 0) << "no callbacks for a dead owner";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(paused.IsValid()) << "a paused tween of a dead node is dropped as well";
}

TEST(TweenManager, CurveReplacesTheEase) {
    TweenManager tweens;
    Value x;
    // Up to 2 at a quarter of the time, then down to 0.5.
    AnimationCurve curve({{0, 0, 0, 8}, {0.25f, 2, 0, 0}, {1, 0.5f, 0, 0}});
    // The curve's value scales the distance from start to end and may go past 1: 2 gives 20, and
    // the last key's 0.5 gives 5.
    tweens.To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(curve);
    TickTweens(tweens, 15);
    EXPECT_NEAR(x.v, 20, 1e-3f);
    TickTweens(tweens, 45);
    EXPECT_NEAR(x.v, 5, 1e-4f) << "the curve's last value, not the end of the ease";
}
