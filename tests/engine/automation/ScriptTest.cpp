/*
 * Checks the parser of automation scripts and the runner that carries out their commands between
 * frames. Parsing turns text into commands with line numbers and rejects bad arguments early; the
 * runner then executes commands before a frame until one has to wait. Time, published events, busy
 * touches and predicates decide when it moves on. Most runner tests count the frames a script
 * consumes, which shows both late and early resumption.
 */
#include "engine/automation/Script.hpp"
#include "engine/automation/ScriptRunner.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace atelier {
namespace {
TEST(Script, ParsesCommandsCommentsAndQuotes) {
    auto s = Script::Parse("# header\n\nwait 1.5  # trailing\nuntil Event_X a=1 b=\"two words\" within 3\r\nquit\n");
    ASSERT_EQ(s.Commands().size(), 3u);
    EXPECT_EQ(s.Commands()[0].name, "wait");
    EXPECT_EQ(s.Commands()[0].line, 3);
    EXPECT_EQ(s.Commands()[1].args, (std::vector<std::string>{"Event_X", "a=1", "b=two words", "within", "3"}));
}

// Left in place, the mark would become part of the first word, and wait would be rejected as an
// unknown command.
TEST(Script, AByteOrderMarkStartingTheTextIsNoPartOfTheFirstCommand) {
    auto s = Script::Parse("\xEF\xBB\xBFwait 1\nquit\n");
    ASSERT_EQ(s.Commands().size(), 2u);
    EXPECT_EQ(s.Commands()[0].name, "wait");
}

TEST(Script, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"wait\n", "line 1"},
        {"dump\nfly 3\n", "line 2: unknown command 'fly'"},
        {"wait soon\n", "needs numbers"},
        {"drag 1 2 3\n", "takes 5"},
        {"tap 10 here\n", "needs numbers"},
        {"until Event_X within\n", "'within' must end"},
        {"until Event_X noequals\n", "FIELD=VALUE"},
        {"expect save.Coin ~ 3\n", "unknown operator"},
        {"until Event_X a=\"open\n", "unterminated"},
        // Numbers are finite, in range and whole where whole is meant, so no line can idle for ever.
        {"wait -1\n", "needs seconds"},
        {"wait nan\n", "needs numbers"},
        {"wait inf\n", "needs numbers"},
        {"wait 1e9\n", "needs seconds"},
        {"frames -5\n", "whole number of frames"},
        {"frames 1.5\n", "whole number of frames"},
        {"frames 99999999999999999999\n", "whole number of frames"},
        {"until Event_X within nan\n", "'within' must end"},
        {"until Event_X within 0\n", "needs seconds above"},
        {"drag 1 2 3 4 -1\n", "needs seconds"},
        {"tap 1e999 3\n", "needs numbers"},
    };
    // Each text must throw a script error containing its fragment. The fragments are short so that
    // the rest of the wording can change.
    for (auto& c : cases) {
        try {
            Script::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

// A path that leads nowhere yields null instead of an error, even when it tries to go deeper into
// a number. Numeric segments index arrays, so list.1 is 2, and 220 > 219.5 is compared as numbers,
// not as text.
TEST(ScriptRunner, LookupAndCompare) {
    nlohmann::json snap = {{"save", {{"Coin", 220}, {"Name", "x"}}}, {"panels", {{"UISuccessPanel", "common"}}},
                           {"ingame", {{"IsVip", false}}}, {"list", {1, 2}}};
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        bool expected;
    } cases[] = {
        {"save.Coin", "==", "220", true},   {"save.Coin", ">", "219.5", true}, {"save.Coin", "<", "3", false},
        {"panels.UISuccessPanel", "==", "common", true}, {"ingame.IsVip", "==", "false", true},
        {"panels.UIStartPanel", "==", "null", true},     {"save.Name", "!=", "y", true},
        {"list.1", "==", "2", true},        {"save.Coin.deeper", "==", "null", true},
    };
    for (auto& c : cases)
        EXPECT_EQ(ScriptRunner::Compare(ScriptRunner::Lookup(snap, c.path), c.op, c.value), c.expected)
            << c.path << ' ' << c.op << ' ' << c.value;
}

// Drives the runner like the frame loop does: 60 frames a second, events published during frames.
struct LoopFixture : ::testing::Test {
    Time time;
    Trace trace{time};
    int frames = 0;
    nlohmann::json snapshot = {{"save", {{"Coin", 100}}}};

    // Asks the runner before each frame, then advances the clock and publishes events, so an event
    // from frame 30 is acted on before frame 31 starts. Returns true when the script did not fail.
    bool Run(const std::string& text, const std::function<void(int frame, ScriptRunner&)>& onFrame = {}) {
        ScriptRunner runner(Script::Parse(text), trace, [this] { return snapshot; });
        // Bounds a script that never finishes; the frame counts checked by the callers would then
        // be far off.
        for (int guard = 0; guard < 100000; ++guard) {
            if (runner.BeforeFrame(time.UnscaledTime()) == ScriptRunner::Next::Finished) break;
            time.BeginFrame(1.0f / 60.0f);
            ++frames;
            if (onFrame) onFrame(frames, runner);
        }
        return !runner.Failed();
    }
};

// At 60 frames a second the wait takes 60 frames and the count adds 5. An error of one frame in
// either would show in the total.
TEST_F(LoopFixture, WaitAndFramesAdvanceExactly) {
    EXPECT_TRUE(Run("wait 1\nframes 5\n"));
    EXPECT_EQ(frames, 65);
}

// The event in frame 10 has the right name but another state and must not match. After frame 30
// the script quits, so the long wait behind it never runs.
TEST_F(LoopFixture, UntilStopsAtTheMatchingRecord) {
    EXPECT_TRUE(Run("until Event_State state=Start\nquit\nwait 10\n", [](int f, ScriptRunner& r) {
        if (f == 10) r.OnEvent("Event_State", {{"state", "Init"}});
        if (f == 30) r.OnEvent("Event_State", {{"state", "Start"}});
    }));
    EXPECT_EQ(frames, 30);
}

TEST_F(LoopFixture, TouchCommandsWaitForTheInputAndFailWhenRefused) {
    int busyFrames = 0;
    std::vector<std::string> ran;
    ScriptRunner runner(Script::Parse("drag 0 0 10 10 0.5\nup\n"), trace, [this] { return snapshot; });
    runner.SetTouchDriver({[&](const ScriptCommand& c) {
                               ran.push_back(c.name);
                               if (c.name == "up") throw std::invalid_argument("no finger is down");
                               // The drag keeps the input busy for three frames. The runner is
                               // given a constant time of 0 below, so just this counter can
                               // release it.
                               busyFrames = 3;
                           },
                           [&] { return busyFrames > 0; }});
    int frames = 0;
    while (runner.BeforeFrame(0) == ScriptRunner::Next::RunFrame) {
        --busyFrames;
        ++frames;
    }
    // The fourth query finds the input idle, runs up, and turns the exception from the driver into
    // a script failure instead of letting it escape.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(ran, (std::vector<std::string>{"drag", "up"}));
    ASSERT_TRUE(runner.Failed());
    EXPECT_NE(runner.Error().find("no finger is down"), std::string::npos);
}

TEST_F(LoopFixture, UntilFailsAfterWithin) {
    EXPECT_FALSE(Run("until Event_Never within 2\n"));
    // Two seconds at 60 frames each, with no event published.
    EXPECT_EQ(frames, 120);
}

TEST_F(LoopFixture, ExpectFailureEndsTheRunWithItsLine) {
    ScriptRunner runner(Script::Parse("dump\nexpect save.Coin == 5\nwait 3\n"), trace, [this] { return snapshot; });
    // Both the dump and the failing comparison run in this one call, so the script ends before a
    // single frame.
    EXPECT_EQ(runner.BeforeFrame(0), ScriptRunner::Next::Finished);
    ASSERT_TRUE(runner.Failed());
    EXPECT_NE(runner.Error().find("line 2"), std::string::npos);
    EXPECT_NE(runner.Error().find("it is 100"), std::string::npos);
}
TEST_F(LoopFixture, ACommandThatWorksOverFramesHoldsTheScriptUntilItIsDone) {
    int left = 0;
    std::vector<std::string> ran;
    ScriptRunner runner(Script::Parse("autoplay-step\nbegin-level\n"), trace, [this] { return snapshot; });
    runner.SetCommand("autoplay-step", [&](const ScriptCommand& c) {
        ran.push_back(c.name);
        left = 4;
        // Registers the condition from inside the command's own handler. The runner asks it again
        // before later frames and starts the next command once it turns false, here after four.
        runner.WaitWhile([&] { return left > 0; });
    });
    runner.SetCommand("begin-level", [&](const ScriptCommand& c) { ran.push_back(c.name); });
    int played = 0;
    while (runner.BeforeFrame(0) == ScriptRunner::Next::RunFrame) {
        EXPECT_EQ(ran.size(), 1u) << "the next command ran while the first was still busy";
        --left;
        ++played;
    }
    EXPECT_EQ(played, 4);
    EXPECT_EQ(ran, (std::vector<std::string>{"autoplay-step", "begin-level"}));
    EXPECT_FALSE(runner.Failed());
}
TEST_F(LoopFixture, ACommandWorkingOverFramesFailsTheScriptWhenItsWorkGoesWrong) {
    int frames = 0;
    bool nextRan = false;
    ScriptRunner runner(Script::Parse("autoplay-level\nbegin-level\n"), trace, [this] { return snapshot; });
    runner.SetCommand("autoplay-level", [&](const ScriptCommand&) {
        runner.WaitWhile([&] {
            if (frames == 3) throw std::runtime_error("step 2 has code 2, which the autoplayer cannot play");
            return true;
        });
    });
    runner.SetCommand("begin-level", [&](const ScriptCommand&) { nextRan = true; });
    while (runner.BeforeFrame(0) == ScriptRunner::Next::RunFrame) ++frames;
    EXPECT_EQ(frames, 3);
    ASSERT_TRUE(runner.Failed());
    EXPECT_NE(runner.Error().find("line 1 (autoplay-level): step 2 has code 2"), std::string::npos) << runner.Error();
    EXPECT_FALSE(nextRan) << "the script went on after the failure";
}
// The off-screen loop draws a frame only when the runner says a screenshot may read it: every
// screenshot must find its frame flagged, and waits, counts, touches and commands working over
// frames must not flag the frames in between.
TEST_F(LoopFixture, OnlyTheFramesBeforeAScreenshotAreFlaggedForDrawing) {
    // Counters for work over frames. They go on falling below zero when nothing is busy, so the
    // conditions test for greater than zero.
    int busy = 0, touching = 0;
    std::vector<int> flagged, shotAfter;
    ScriptRunner runner(Script::Parse("wait 0.5\nscreenshot a\nframes 3\npress Btn_X\nexpect save.Coin == 100\n"
                                      "screenshot b\nuntil Event_Shown within 5\nscreenshot c\ntap 1 2\nscreenshot d\n"
                                      "autoplay-step\nscreenshot e\nwait 1\nquit\nscreenshot never\n"),
                        trace, [this] { return snapshot; });
    runner.SetCommand("screenshot", [&](const ScriptCommand&) { shotAfter.push_back(frames); });
    runner.SetCommand("press", [](const ScriptCommand&) {});
    runner.SetTouchDriver({[&](const ScriptCommand&) { touching = 4; }, [&] { return touching > 0; }});
    runner.SetCommand("autoplay-step", [&](const ScriptCommand&) {
        busy = 7;
        runner.WaitWhile([&] { return busy > 0; });
    });
    while (runner.BeforeFrame(time.UnscaledTime()) == ScriptRunner::Next::RunFrame) {
        time.BeginFrame(1.0f / 60.0f);
        ++frames;
        // Events and counters are updated before the flag is asked for, since the flag must
        // reflect the state that the next call before a frame will see.
        if (frames == 50) runner.OnEvent("Event_Shown", nlohmann::json::object());
        --touching;
        --busy;
        // Looks ahead without running anything. Press and expect take no frame, so frame 33 must
        // be flagged although they stand between the count and the screenshot.
        if (runner.MayStartBeforeNextFrame("screenshot", time.UnscaledTime())) flagged.push_back(frames);
    }
    EXPECT_FALSE(runner.Failed()) << runner.Error();
    // The wait ends at frame 30, three more frames give 33, the event comes in 50, the tap is busy
    // for 4 frames until 54, and the step for 7 until 61. The screenshot after quit is neither
    // taken nor flagged.
    EXPECT_EQ(shotAfter, (std::vector<int>{30, 33, 50, 54, 61}));
    EXPECT_EQ(flagged, shotAfter);
}
} // namespace
} // namespace atelier
