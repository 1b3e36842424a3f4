/*
 * Drives SequenceScheduler through hand-made frames and checks when coroutines start, suspend,
 * resume, end and are destroyed. Loop supplies the frame order the tests rely on: time advances,
 * an optional tick runs, then Update, then EndOfFrame. Small coroutines write logs, counters or a
 * Resumed record through pointers to the test's locals, so those locals must outlive the sequence
 * or its last resumption. A sequence's body runs up to its first suspension when it is called, and
 * Start then hands it to the scheduler and returns a handle that can cancel it. Expected frames
 * are counted from frame 1, the first one Loop runs.
 */
#include "engine/flow/SequenceScheduler.hpp"

#include "engine/flow/TweenManager.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace atelier;

namespace {
// At this step 0.1 s is 6 frames, 0.25 s is 15 and 1 s is 60; the frame numbers expected below
// depend on it.
constexpr float kSchedulerDt = 1.0f / 60.0f;

// Outside covers the tick as well, since Frame sets the phase to Update only after the tick has
// run.
enum class Phase { Outside, Update, EndOfFrame };

// One run's frame loop, cut down to what the scheduler sees.
struct Loop {
    // Members are initialised in the order they are declared, and the scheduler takes time and
    // tweens in its constructor, so both must stand above it. They are also destroyed after it.
    Time time;
    TweenManager tweens;
    SequenceScheduler s{time, tweens};
    Phase phase = Phase::Outside;

    // `tick` runs where the container ticks would: after the frame began, before Update.
    void Frame(const std::function<void()>& tick = {}) {
        // The first call makes FrameCount 1. Time has to advance before the tick, so that a
        // sequence started there already belongs to the new frame.
        time.BeginFrame(kSchedulerDt);
        if (tick) tick();
        phase = Phase::Update;
        s.Update();
        phase = Phase::EndOfFrame;
        s.EndOfFrame();
        phase = Phase::Outside;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
};

struct Probe {
    bool* destroyed;
    ~Probe() { *destroyed = true; }
};

using Log = std::vector<std::string>;

// The first entry is logged by the call itself, before Start has seen the sequence; the second
// needs a frame.
Sequence Steps(SequenceScheduler& s, Log* log) {
    log->push_back("eager");
    co_await s.NextFrame();
    log->push_back("resumed");
}

Sequence NoAwait(Log* log) {
    log->push_back("whole body");
    co_return;
}

// A frame of -1 means the sequence has not got past its wait, since frames counted by Loop start
// at 1.
struct Resumed {
    std::int64_t frame = -1;
    Phase phase = Phase::Outside;
};

// The awaitable is made inside the body, so its wait begins when the coroutine runs, and an
// exception from make comes out of the body before out is touched. make is taken by value because
// coroutine parameters are kept in the frame across suspensions.
Sequence AwaitOnce(Loop* loop, std::function<SequenceScheduler::Awaiter(Loop&)> make, Resumed* out) {
    co_await make(*loop);
    *out = {loop->time.FrameCount(), loop->phase};
}

// Gets code to run in the middle of an Update: started before a frame, it calls start when that
// frame's Update resumes it.
Sequence StartFromUpdate(Loop* loop, std::function<void()> start) {
    co_await loop->s.NextFrame();
    start();
}

// Unlike AwaitOnce, it receives a wait the caller has already made and moves it into the await.
// The name is held by value so that it is still there after the suspension.
Sequence Mark(SequenceScheduler::Awaiter wait, Log* log, std::string name) {
    co_await std::move(wait);
    log->push_back(name);
}
} // namespace

TEST(SequenceScheduler, StartsEagerlyAndRunsToTheFirstAwait) {
    Loop loop;
    Log log;
    Sequence seq = Steps(loop.s, &log);
    EXPECT_EQ(log, Log{"eager"});
    // Start takes the sequence over by move; from here the handle is the test's way to reach it.
    SequenceHandle h = loop.s.Start(std::move(seq));
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(loop.s.RunningCount(), 1u);
    loop.Frame();
    EXPECT_EQ(log, (Log{"eager", "resumed"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(loop.s.RunningCount(), 0u);

    // A body without an await has ended before Start sees it.
    SequenceHandle done = loop.s.Start(NoAwait(&log));
    EXPECT_EQ(log.back(), "whole body");
    EXPECT_FALSE(done.IsRunning());
    EXPECT_EQ(loop.s.RunningCount(), 0u);
    // An empty Sequence has no coroutine behind it, and Start refuses it instead of returning a
    // dead handle.
    EXPECT_THROW(loop.s.Start(Sequence()), std::invalid_argument);
}

TEST(SequenceScheduler, EachAwaitableResumesAtItsFrame) {
    struct Row {
        const char* name;
        std::function<SequenceScheduler::Awaiter(Loop&)> make;
        int frames;                 // after the frame it suspended in (frame 1)
        std::optional<Phase> phase; // where it resumes; none: where it was started (no suspension)
    };
    // Each row runs twice, and the frame count must not depend on where in frame 1 the sequence
    // was started. So Wait(0) and NextFrame begun during an Update resume in frame 2, not later in
    // that same Update.
    const Row rows[] = {
        {"Wait(0)", [](Loop& l) { return l.s.Wait(0); }, 1, Phase::Update},
        {"Wait(0.1)", [](Loop& l) { return l.s.Wait(0.1f); }, 6, Phase::Update},
        {"Wait(1)", [](Loop& l) { return l.s.Wait(1); }, 60, Phase::Update},
        {"WaitUnscaled(0.25)", [](Loop& l) { return l.s.WaitUnscaled(0.25f); }, 15, Phase::Update},
        {"NextFrame", [](Loop& l) { return l.s.NextFrame(); }, 1, Phase::Update},
        {"WaitEndOfFrame", [](Loop& l) { return l.s.WaitEndOfFrame(); }, 0, Phase::EndOfFrame},
        {"WaitUntil(frame 4)",
         [](Loop& l) { return l.s.WaitUntil([&l] { return l.time.FrameCount() >= 4; }); }, 3, Phase::Update},
        {"WaitUntil(already true)", [](Loop& l) { return l.s.WaitUntil([] { return true; }); }, 0,
         std::nullopt},
    };
    for (const Row& row : rows) {
        for (bool fromUpdate : {false, true}) {
            SCOPED_TRACE(std::string(row.name) +
                         (fromUpdate ? " started in Update" : " started before Update"));
            Loop loop;
            Resumed resumed;
            auto start = [&] { loop.s.Start(AwaitOnce(&loop, row.make, &resumed)); };
            // Started in frame 1 either from a container tick or from a sequence resuming in Update.
            if (fromUpdate) loop.s.Start(StartFromUpdate(&loop, start));
            loop.Frame(fromUpdate ? std::function<void()>() : start);
            // Must exceed the longest row, Wait(1) with 60 frames.
            loop.Frames(70);
            EXPECT_EQ(resumed.frame, 1 + row.frames);
            // A condition that is already true does not suspend, so the body goes on in the phase
            // of whoever started it: Update in one variant, Outside in the other.
            EXPECT_EQ(resumed.phase, row.phase.value_or(fromUpdate ? Phase::Update : Phase::Outside));
        }
    }
}

TEST(SequenceScheduler, TimeScaleZeroFreezesGameTimeWaitsOnly) {
    Loop loop;
    loop.time.SetTimeScale(0);
    Resumed scaled, unscaled, zero;
    loop.Frame([&] {
        loop.s.Start(AwaitOnce(
            &loop, [](Loop& l) { return l.s.Wait(0.1f); }, &scaled));
        loop.s.Start(AwaitOnce(
            &loop, [](Loop& l) { return l.s.WaitUnscaled(0.1f); }, &unscaled));
        loop.s.Start(AwaitOnce(
            &loop, [](Loop& l) { return l.s.Wait(0); }, &zero));
    });
    loop.Frames(19); // frame 20
    // Started in frame 1, plus 6 frames of 1/60 s for 0.1 s of unscaled time.
    EXPECT_EQ(unscaled.frame, 7);
    EXPECT_EQ(zero.frame, 2) << "a wait of 0 is the next frame, paused or not";
    EXPECT_EQ(scaled.frame, -1) << "game time stands still";
    loop.time.SetTimeScale(1);
    loop.Frames(6);
    // The wait gathered nothing while the scale was 0, so its full 0.1 s runs over frames 21 to
    // 26.
    EXPECT_EQ(scaled.frame, 26);
}

namespace {
// Resumes in frame 3 and, from inside that Update, starts one more wait for the next frame.
Sequence StarterIE(Loop* loop, Log* log) {
    // The wait it starts on resuming is suspended in frame 3, later than the two made in frame 1.
    // That puts it behind them in frame 4, where all three are ready.
    co_await loop->s.WaitUntil([loop] { return loop->time.FrameCount() >= 3; });
    log->push_back("starter");
    loop->s.Start(Mark(loop->s.NextFrame(), log, "next frame"));
}
} // namespace

TEST(SequenceScheduler, SequencesReadyTogetherResumeInSuspensionOrder) {
    // Three kinds of wait all ready in frame 4; the order they suspended in decides, not their kind.
    for (bool timeFirst : {true, false}) {
        SCOPED_TRACE(timeFirst ? "time wait first" : "condition first");
        Loop loop;
        Log log;
        loop.Frame([&] {
            // 0.05 s is 3 frames, so this wait made in frame 1 is ready in frame 4 together with
            // the condition.
            auto byTime = [&] { loop.s.Start(Mark(loop.s.Wait(0.05f), &log, "time")); };
            auto byCondition = [&] {
                loop.s.Start(Mark(loop.s.WaitUntil([&loop] { return loop.time.FrameCount() >= 4; }), &log,
                                  "condition"));
            };
            if (timeFirst) {
                byTime();
                byCondition();
            } else {
                byCondition();
                byTime();
            }
            loop.s.Start(StarterIE(&loop, &log));
        });
        loop.Frames(3);
        const Log expected = timeFirst ? Log{"starter", "time", "condition", "next frame"}
                                       : Log{"starter", "condition", "time", "next frame"};
        EXPECT_EQ(log, expected);
    }
}

namespace {
enum class CancelBy { Handle, Bag, FromInside, OwnerToken, SchedulerGone };

// The counter shows how far the body got: 1 after the call, 3 after one resumption, 4 if it were
// resumed once more. The probe is a local of the coroutine, so its flag turns true when the frame
// is destroyed.
Sequence Victim(SequenceScheduler& s, bool* destroyed, int* steps, std::function<void()> midway) {
    Probe probe{destroyed};
    ++*steps;
    co_await s.NextFrame();
    ++*steps;
    if (midway) midway();
    ++*steps; // still runs: a sequence cancelled from inside stops at its next await
    co_await s.NextFrame();
    ++*steps; // never
}
} // namespace

TEST(SequenceScheduler, CancelDestroysTheFrameWithoutResumingIt) {
    const std::pair<CancelBy, const char*> ways[] = {{CancelBy::Handle, "handle"},
                                                     {CancelBy::Bag, "bag"},
                                                     {CancelBy::FromInside, "from inside"},
                                                     {CancelBy::OwnerToken, "owner token"},
                                                     {CancelBy::SchedulerGone, "scheduler destroyed"}};
    for (auto [way, name] : ways) {
        SCOPED_TRACE(name);
        Time time;
        // Held by pointer so that one of the cases can destroy the scheduler while a sequence is
        // still waiting in it.
        auto s = std::make_unique<SequenceScheduler>(time);
        auto frame = [&] {
            time.BeginFrame(kSchedulerDt);
            s->Update();
            s->EndOfFrame();
        };
        bool destroyed = false;
        int steps = 0;
        SequenceHandle handle;
        DisposableBag bag;
        auto owner = std::make_shared<int>(0);
        std::function<void()> midway;
        // Captures the handle by reference because Start has not filled it yet. The callback first
        // runs inside frame(), after the assignment below.
        if (way == CancelBy::FromInside) midway = [&handle] { handle.Cancel(); };
        Sequence victim = Victim(*s, &destroyed, &steps, midway);
        if (way == CancelBy::OwnerToken)
            handle = s->Start(std::move(victim), owner);
        else
            handle = s->Start(std::move(victim));
        if (way == CancelBy::Bag) bag += handle;
        frame(); // resumes once: steps 3
        switch (way) {
        case CancelBy::Handle:
            handle.Cancel();
            break;
        case CancelBy::Bag:
            bag.Clear();
            break;
        // Nothing left to do: the callback cancelled the handle during the frame above, while the
        // victim was running.
        case CancelBy::FromInside:
            break;
        case CancelBy::OwnerToken:
            // Drops the last shared reference, which tells the scheduler nothing; the frame run
            // after the switch gives it the chance to notice that the owner is gone.
            owner.reset();
            break;
        case CancelBy::SchedulerGone:
            s.reset();
            break;
        }
        if (s) frame();
        EXPECT_TRUE(destroyed) << "the frame's locals were destroyed";
        EXPECT_EQ(steps, 3) << "not resumed after the cancel";
        EXPECT_FALSE(handle.IsRunning());
        if (s) {
            EXPECT_EQ(s->RunningCount(), 0u);
            frame();
            EXPECT_EQ(steps, 3);
        }
        handle.Cancel(); // a handle outliving its sequence (or its scheduler) is harmless
    }
}

TEST(SequenceScheduler, CancellingAnotherSequenceDuringUpdateIsSafe) {
    Loop loop;
    bool destroyed = false;
    int steps = 0;
    SequenceHandle victim;
    Log log;
    // The killer suspends first, so it resumes first and cancels a victim ready in the same Update.
    loop.s.Start(StartFromUpdate(&loop, [&] {
        log.push_back("killer");
        victim.Cancel();
    }));
    // The killer holds this variable by reference, and its callback runs only in the frame below,
    // so assigning the handle after starting the killer is in time.
    victim = loop.s.Start(Victim(loop.s, &destroyed, &steps, {}));
    loop.Frame();
    EXPECT_EQ(log, Log{"killer"});
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(steps, 1) << "the victim was ready but must not resume";
}

TEST(SequenceScheduler, OwnerIsCheckedBeforeItsConditionIsPolled) {
    Loop loop;
    auto owner = std::make_shared<int>(0);
    int polls = 0;
    Resumed resumed;
    loop.s.Start(
        AwaitOnce(
            &loop, [&polls](Loop& l) { return l.s.WaitUntil([&polls] { return ++polls > 100; }); }, &resumed),
        owner);
    loop.Frames(2);
    const int before = polls;
    owner.reset();
    loop.Frames(2);
    EXPECT_EQ(polls, before) << "a dead owner's condition may touch freed members";
    EXPECT_EQ(loop.s.RunningCount(), 0u);
    // An owner already gone at Start cancels at once.
    bool destroyed = false;
    int steps = 0;
    // An expired weak_ptr given as owner counts as an owner that has died, which differs from
    // calling Start without one. The victim's first part has already run by then, in the call that
    // made it.
    loop.s.Start(Victim(loop.s, &destroyed, &steps, {}), std::weak_ptr<const void>());
    EXPECT_TRUE(destroyed);
}

namespace {
Sequence Child(SequenceScheduler& s, Log* log, std::string name, int frames, bool* destroyed = nullptr) {
    std::optional<Probe> probe;
    if (destroyed) probe.emplace(Probe{destroyed});
    log->push_back(name + " start");
    for (int i = 0; i < frames; ++i)
        co_await s.NextFrame();
    log->push_back(name + " end");
}

// Begun in frame 1, the first child needs two resumptions and ends in frame 3, and the parent goes
// on within that same Update. Both held children start there: b ends in frame 4 and a in frame 6,
// so the await on b finds it finished and the last entry is also written in frame 6.
Sequence Parent(SequenceScheduler& s, const Time& time, Log* log) {
    co_await Child(s, log, "child", 2);
    log->push_back("after child @" + std::to_string(time.FrameCount()));
    // Held children run side by side; awaiting one that already ended does not suspend.
    Sequence a = Child(s, log, "a", 3);
    Sequence b = Child(s, log, "b", 1);
    co_await a;
    co_await b;
    log->push_back("end @" + std::to_string(time.FrameCount()));
}

Sequence ParentOfProbe(SequenceScheduler& s, Log* log, bool* destroyed) {
    co_await Child(s, log, "deep", 10, destroyed);
}
} // namespace

TEST(SequenceScheduler, ChildSequencesFinishFirstAndDieWithTheirParent) {
    Loop loop;
    Log log;
    loop.Frame([&] { loop.s.Start(Parent(loop.s, loop.time, &log)); });
    loop.Frames(9);
    EXPECT_EQ(log, (Log{"child start", "child end", "after child @3", "a start", "b start", "b end", "a end",
                        "end @6"}));
    EXPECT_EQ(loop.s.RunningCount(), 0u);

    bool destroyed = false;
    SequenceHandle parent = loop.s.Start(ParentOfProbe(loop.s, &log, &destroyed));
    loop.Frames(2);
    parent.Cancel();
    EXPECT_TRUE(destroyed) << "cancelling the parent destroys the child it awaits";
    // The child had eight of its ten waits left, so ten more frames would bring it to its last log
    // entry if it were still alive.
    loop.Frames(10);
    EXPECT_NE(log.back(), "deep end");
}

namespace {
// With frames at 0 the body throws before it ever suspends; otherwise it throws while an Update is
// resuming it.
Sequence Throws(SequenceScheduler& s, int frames) {
    for (int i = 0; i < frames; ++i)
        co_await s.NextFrame();
    throw std::runtime_error("boom");
}

// The child fails on its first resumption, and its exception comes out of the co_await here, so an
// ordinary try block around the await can handle it.
Sequence Catches(SequenceScheduler& s, bool* caught) {
    try {
        co_await Throws(s, 1);
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}
} // namespace

TEST(SequenceScheduler, ExceptionsLeaveTheUpdateOrStartThatRanThem) {
    Loop loop;
    Log log;
    loop.s.Start(Throws(loop.s, 1));
    loop.s.Start(Steps(loop.s, &log)); // ready in the same Update, after the thrower
    // Done by hand instead of through Frame, so that the exception can be checked on Update
    // itself.
    loop.time.BeginFrame(kSchedulerDt);
    EXPECT_THROW(loop.s.Update(), std::runtime_error);
    // The exception ends that Update before Steps gets its turn. Steps stays queued and resumes in
    // the next frame.
    EXPECT_EQ(loop.s.RunningCount(), 1u) << "the thrower is gone, the other one waits";
    loop.Frame();
    EXPECT_EQ(log.back(), "resumed") << "the scheduler goes on after an exception";

    // The body runs eagerly, so the exception appears at once, without any frame being run.
    EXPECT_THROW(loop.s.Start(Throws(loop.s, 0)), std::runtime_error);
    bool caught = false;
    loop.s.Start(Catches(loop.s, &caught));
    EXPECT_NO_THROW(loop.Frames(2));
    EXPECT_TRUE(caught) << "a child's exception reaches the awaiting parent";

    try {
        // The null result pointer is never used: Wait throws as the awaitable is made, ahead of
        // the write that follows the await.
        loop.s.Start(AwaitOnce(
            &loop, [](Loop& l) { return l.s.Wait(-1); }, nullptr));
        ADD_FAILURE() << "a negative wait must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("flow: Wait of -1 seconds"), std::string::npos) << e.what();
    }
}

TEST(SequenceScheduler, TimersFireOnTheirBeat) {
    struct Row {
        const char* name;
        bool every;
        float seconds;
        TimeMode mode;
        float timeScale;
        std::vector<int> fires; // frames after the one the timer was made in
    };
    // At full speed 0.05 s is 3 frames, and at half speed 6. Beats 4.2 frames apart are due at
    // 4.2, 8.4, 12.6 and 16.8, and each fires on the first whole frame that reaches it: 5, 9, 13
    // and 17.
    const Row rows[] = {
        {"after 0.1", false, 0.1f, TimeMode::Scaled, 1, {6}},
        {"after 0.1 paused", false, 0.1f, TimeMode::Scaled, 0, {}},
        {"after 0.1 unscaled, paused", false, 0.1f, TimeMode::Unscaled, 0, {6}},
        {"every 0.05", true, 0.05f, TimeMode::Scaled, 1, {3, 6, 9, 12, 15, 18}},
        // 4.2 frames apart: a beat that restarted its wait at each call would drift to 5, 10, 15, 20.
        {"every 0.07", true, 0.07f, TimeMode::Scaled, 1, {5, 9, 13, 17}},
        {"every 0.05 unscaled, paused", true, 0.05f, TimeMode::Unscaled, 0, {3, 6, 9, 12, 15, 18}},
        {"every 0.05 at half speed", true, 0.05f, TimeMode::Scaled, 0.5f, {6, 12, 18}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Loop loop;
        loop.time.SetTimeScale(row.timeScale);
        std::vector<int> fires;
        // The timer is made in frame 1, so subtracting 1 turns the frame number into frames since
        // then.
        auto fn = [&] { fires.push_back(static_cast<int>(loop.time.FrameCount()) - 1); };
        SequenceHandle timer;
        loop.Frame([&] {
            timer =
                row.every ? loop.s.Every(row.seconds, fn, row.mode) : loop.s.After(row.seconds, fn, row.mode);
        });
        // Ends 19 frames after the timer was made, so the next beats, at 21 and later, stay out of
        // the expected lists.
        loop.Frames(19);
        EXPECT_EQ(fires, row.fires);
        timer.Cancel();
        // Taken after the cancel, so a beat firing in the further 20 frames would show up as a
        // difference.
        const std::size_t count = fires.size();
        loop.Frames(20);
        EXPECT_EQ(fires.size(), count) << "cancelled";
    }
}

// A module's bag takes a handle for every sequence it starts, level after level: the ended ones
// go, the running ones stay and are cancelled when the bag is cleared.
TEST(SequenceScheduler, ABagLetsGoOfEndedSequencesAndKeepsTheRunningOnes) {
    Loop loop;
    int late = 0;
    DisposableBag bag;
    // The loop below covers about 16.7 s of game time (1000 frames of 1/60 s), so this timer is
    // still waiting when it ends.
    bag += loop.s.After(100.0f, [&] { ++late; });
    for (int i = 0; i < 1000; ++i) {
        bag += loop.s.After(0, [] {});
        loop.Frame();
    }
    // The bag may hold some ended handles for a while; what matters is that the count stays far
    // below the 1001 that were added.
    EXPECT_LT(bag.Count(), 80u) << "ended sequences are kept";
    EXPECT_EQ(loop.s.RunningCount(), 1u);
    bag.Clear();
    EXPECT_EQ(loop.s.RunningCount(), 0u) << "the long timer survived the pruning and went with the bag";
    loop.Frames(10);
    EXPECT_EQ(late, 0);
}

TEST(SequenceScheduler, TimerCancellingItselfAndTimersInABag) {
    Loop loop;
    int calls = 0;
    SequenceHandle beat;
    // The callback cancels through the variable it captured by reference, so beat is declared
    // first and must be assigned before the third call. The cancel comes from inside the timer's
    // own callback, and no fourth call may follow.
    beat = loop.s.Every(0, [&] {
        if (++calls == 3) beat.Cancel();
    });
    loop.Frames(10);
    EXPECT_EQ(calls, 3);
    {
        DisposableBag bag;
        bag += loop.s.After(0.5f, [&] { ++calls; });
        EXPECT_EQ(loop.s.RunningCount(), 1u);
    }
    EXPECT_EQ(loop.s.RunningCount(), 0u) << "the bag's end cancels the timer";
    // One second of frames, twice the timer's delay, so a surviving timer would have raised the
    // count to 4.
    loop.Frames(60);
    EXPECT_EQ(calls, 3);
}

namespace {
// The tween reads and writes alpha through a pointer, so the float must outlive both the tween and
// the sequence.
Sequence FadeIE(SequenceScheduler& s, TweenManager& tweens, float* alpha, Resumed* out, const Time& time) {
    Tween fade = tweens.To([alpha] { return *alpha; }, [alpha](float a) { *alpha = a; }, 1.0f, 0.1f);
    co_await s.WaitFor(fade);
    out->frame = time.FrameCount();
}
} // namespace

TEST(SequenceScheduler, WaitForTweenResumesAfterItEnds) {
    Loop loop;
    float alpha = 0;
    Resumed resumed;
    // Made in frame 1 before Update, the tween ticks in frames 1..6 (six ticks of 1/60 = 0.1 s).
    loop.Frame([&] { loop.s.Start(FadeIE(loop.s, loop.tweens, &alpha, &resumed, loop.time)); });
    // Runs frames 2 to 6. The tween reaches its end value in frame 6, but the sequence waiting for
    // it goes on one frame later, in frame 7.
    loop.Frames(5);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(resumed.frame, -1);
    loop.Frame();
    EXPECT_EQ(resumed.frame, 7);
}

TEST(SequenceScheduler, UnstartedSequenceOutlivingTheSchedulerIsHarmless) {
    Time time;
    Log log;
    auto s = std::make_unique<SequenceScheduler>(time);
    // Already suspended on a wait made by the scheduler, yet never given to Start, so the test
    // still owns it when the scheduler goes.
    Sequence held = Steps(*s, &log);
    s.reset();
    held = Sequence(); // must not reach the destroyed scheduler
    EXPECT_EQ(log, Log{"eager"});
}

namespace {
// A per-frame turn whose step is worked out once, before the first suspension, and kept in the frame.
Sequence TurnIE(SequenceScheduler& s, Quat& rotation, float degreesPerFrame) {
    const Quat step = EulerDegrees(0, 0, degreesPerFrame);
    // Has no end of its own, so a caller must cancel it before the referenced rotation goes away.
    for (;;) {
        rotation = rotation * step;
        co_await s.NextFrame();
    }
}
} // namespace

TEST(SequenceScheduler, ValuesKeptInASequenceSurviveItsSuspensions) {
    Loop loop;
    // The identity, with w first, so the final angle is the sum of the steps alone: 11 steps of -2
    // degrees.
    Quat rotation(1, 0, 0, 0);
    SequenceHandle turn = loop.s.Start(TurnIE(loop.s, rotation, -2.0f));
    loop.Frames(10);
    // Once at the start and once a frame since.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(rotation).z), -22.0f, 0.05f);
    // Ends the endless sequence while rotation still exists; that local is destroyed before the
    // loop that holds the scheduler.
    turn.Cancel();
}
