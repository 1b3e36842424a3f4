/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline that a TweenManager
 * advances as a single tween. Parts are made by the manager first and then handed to the sequence,
 * which from then on drives them, loops them and ends them. Building has to be finished before the
 * first tick, since a playing sequence refuses changes.
 */
#include "engine/flow/TweenSequence.hpp"

#include "engine/flow/TweenManager.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace atelier;

namespace {
constexpr float kSequenceDt = 1.0f / 60.0f;

void TickSequence(TweenManager& tweens, int frames) {
    for (int i = 0; i < frames; ++i)
        tweens.Update(kSequenceDt, kSequenceDt);
}

// Linear easing keeps the expected values simple fractions. The tween keeps the raw pointer, so
// the float must outlive its use.
Tween Linear(TweenManager& tweens, float* v, float to, float seconds) {
    return tweens.To([v] { return *v; }, [v](float x) { *v = x; }, to, seconds).SetEase(Ease::Linear);
}
} // namespace

TEST(TweenSequence, PartsPlayAtTheirPlaceOnTheTimeline) {
    TweenManager tweens;
    float x = 0, y = 0;
    std::vector<std::string> log;
    TweenSequence seq = tweens.CreateSequence();
    seq.Append(Linear(tweens, &x, 10, 1.0f)) // 0 .. 1
        .Join(Linear(tweens, &y, 4, 0.5f))   // 0 .. 0.5
        .AppendInterval(0.5f)                // 1 .. 1.5
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Linear(tweens, &x, 0, 0.5f)); // 1.5 .. 2, from wherever x is then
    seq.OnComplete([&] { log.push_back("complete"); });
    // 1 + 0.5 + 0.5: the joined part runs beside the first one and adds nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u) << "the parts belong to the sequence";
    struct Sample {
        int frame;
        float x, y;
        std::size_t logged;
    };
    // Frame 75 lies in the interval, so both values hold. Frame 91 is one step past 1.5 s: the
    // callback has run and x has dropped by 10 * (1/60) / 0.5 = 20/60.
    const Sample samples[] = {{15, 2.5f, 2, 0}, {45, 7.5f, 4, 0}, {75, 10, 4, 0}, {91, 10 - 20.0f / 60, 4, 1},
                              {105, 5, 4, 1},   {120, 0, 4, 2}};
    int frame = 0;
    for (const Sample& s : samples) {
        TickSequence(tweens, s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(x, s.x, 1e-3f);
        EXPECT_NEAR(y, s.y, 1e-3f);
        EXPECT_EQ(log.size(), s.logged);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(TweenSequence, LoopsRewindOrPlayBackwards) {
    struct Row {
        const char* name;
        LoopType type;
        int frames;
        float x;
        int callbacks;
    };
    // Two parts on one value: 0 → 10 over 0..1, a callback at 1, then 10 → 20 over 1..2; two loops.
    const Row rows[] = {
        {"restart rewinds to the first part's start", LoopType::Restart, 130, 10 * (10 / 60.0f), 1},
        {"restart ends at the end", LoopType::Restart, 240, 20, 2},
        {"yoyo plays back, callbacks only forwards", LoopType::Yoyo, 130, 10 + 10 * (50 / 60.0f), 1},
        {"yoyo ends where it began", LoopType::Yoyo, 240, 0, 1},
    };
    // Frame 130 is 10 frames into the second loop. A restart is back in the first part at 10 *
    // 10/60; a yoyo has come down from 20 by the same amount, which equals 10 + 10 * 50/60.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TweenManager tweens;
        float x = 0;
        int callbacks = 0;
        tweens.CreateSequence()
            .Append(Linear(tweens, &x, 10, 1.0f))
            .AppendCallback([&] { ++callbacks; })
            .Append(Linear(tweens, &x, 20, 1.0f))
            .SetLoops(2, row.type);
        TickSequence(tweens, row.frames);
        EXPECT_NEAR(x, row.x, 1e-3f);
        EXPECT_EQ(callbacks, row.callbacks);
    }
    // Completing at once winds both parts back in one step: the earlier part's start must win.
    TweenManager tweens;
    float x = 0;
    TweenSequence seq = tweens.CreateSequence();
    seq.Append(Linear(tweens, &x, 10, 1.0f)).Append(Linear(tweens, &x, 20, 1.0f)).SetLoops(2, LoopType::Yoyo);
    TickSequence(tweens, 30);
    // The second part's start is 10 and the first's is 0. Both write to x, so the first part has
    // to be wound back last for 0 to remain.
    seq.Complete();
    EXPECT_EQ(x, 0.0f);
}

TEST(TweenSequence, GuardsAndKilling) {
    TweenManager tweens;
    float x = 0, y = 0;
    int key = 0, part = 0, completes = 0;
    TweenSequence seq = tweens.CreateSequence();
    // A part without an end would leave no time at which the next one could start.
    Tween endless = Linear(tweens, &y, 1, 1).SetLoops(-1);
    EXPECT_THROW(seq.Append(endless), std::invalid_argument);
    // Here completes counts an appended callback at 1 s, not an OnComplete.
    seq.Append(Linear(tweens, &x, 10, 1.0f).SetTarget(&part)).AppendCallback([&] { ++completes; });
    seq.SetTarget(&key);
    EXPECT_THROW(seq.Append(seq), std::invalid_argument);
    endless.Kill();
    // Stops halfway, before the callback's time, so the completing kill below has to bring x from
    // 5 to 10 and still run the callback.
    TickSequence(tweens, 30);
    EXPECT_THROW(seq.AppendInterval(1), std::logic_error) << "no changes once it plays";
    EXPECT_EQ(tweens.Kill(&part), 0) << "a part answers to its sequence";
    // Returns 1 for the sequence; its part is not counted separately.
    EXPECT_EQ(tweens.Kill(&key, /*complete=*/true), 1);
    EXPECT_EQ(x, 10.0f) << "completing the sequence completes its parts";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}
