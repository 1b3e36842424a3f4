// Clips: length, looping wrap, and events passed once per pass.
#include "engine/anim/AnimationClip.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace atelier;

namespace {
// Reduces the collected pointers to names for comparison; the clip that owns the events must still
// be alive here.
std::vector<std::string> Names(const std::vector<const AnimationEvent*>& events) {
    std::vector<std::string> out;
    for (auto* e : events) out.push_back(e->functionName);
    return out;
}
} // namespace

TEST(AnimationClip, LengthWrapAndLoopingFollowTheKeysUnlessSet) {
    AnimationClip clip("Walk");
    clip.AddPositionKey("Bip001", 0, {0, 0, 0}).AddPositionKey("Bip001", 1.5f, {0, 0, 3});
    EXPECT_FLOAT_EQ(clip.Length(), 1.5f);
    struct Case {
        bool loop;
        double play;
        float clipTime;
    };
    // The last key makes the length 1.5. Without looping, 4.0 is clamped to 1.5; with looping, 4.6
    // loses three passes of 1.5 and gives 0.1. A negative play time gives 0 instead of wrapping
    // back from the end.
    const Case cases[] = {{false, 0.5, 0.5f}, {false, 4.0, 1.5f}, {true, 0.5, 0.5f}, {true, 2.0, 0.5f}, {true, 4.6, 0.1f}, {true, -1, 0}};
    for (const Case& c : cases) {
        clip.SetLoop(c.loop);
        EXPECT_NEAR(clip.WrapTime(c.play), c.clipTime, 1e-5f) << "loop " << c.loop << " play " << c.play;
    }
    clip.SetLength(2);
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f) << "an authored length wins over the keys";
    EXPECT_THROW(clip.AddPositionKey("Bip001", -1, {}), std::invalid_argument);
}

TEST(AnimationClip, EventsFireOncePerPassInPlayOrder) {
    AnimationClip clip("Happy");
    clip.SetLength(1);
    // Added out of time order, with two events at 0.75, so the cases can tell sorting by time from
    // keeping the added order among equals.
    clip.AddEvent(0.75f, "M_happy_2").AddEvent(0.25f, "M_happy_1").AddEvent(0.0f, "Start").AddEvent(0.75f, "Late");
    struct Case {
        bool loop;
        double from, to;
        bool includeStart;
        std::vector<std::string> expected;
    };
    // The range excludes from unless includeStart is set, and includes to. Looping from 0.5 to 2.3
    // passes 0.75 twice over, 1.0, 1.25, 1.75 twice over, 2.0 and 2.25, which makes the eight
    // names expected below.
    const Case cases[] = {
        {false, 0, 0.5, true, {"Start", "M_happy_1"}},
        {false, 0, 0.5, false, {"M_happy_1"}},                       // the start was already played
        {false, 0.25, 0.25, false, {}},                              // standing still fires nothing again
        {false, 0.5, 9, false, {"M_happy_2", "Late"}},               // once only, equal times in added order
        {true, 0.5, 2.3, false, {"M_happy_2", "Late", "Start", "M_happy_1", "M_happy_2", "Late", "Start", "M_happy_1"}},
        {true, 0.8, 1.0, false, {"Start"}},                          // the next pass begins exactly at 1
    };
    for (const Case& c : cases) {
        clip.SetLoop(c.loop);
        std::vector<const AnimationEvent*> out;
        clip.CollectEvents(c.from, c.to, c.includeStart, out);
        EXPECT_EQ(Names(out), c.expected) << "loop " << c.loop << " (" << c.from << ", " << c.to << "]";
    }
}
