/*
 * Drives a cut by synthetic touch, following the avatar timeline's segment records and clock. Each
 * segment gets one press and one lift; completion or loss of the timeline ends the run early.
 */
#include "game/play/cut/CutAutoplay.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <vector>

namespace atelier {
Sequence CutAutoplay::PlayIE(SequenceScheduler& scheduler, Input& input, TimeLineFacade& timeLines,
                             Module_DataInGame& dataInGame, float liftPause) {
    // The step is built a moment after it is asked for.
    co_await scheduler.WaitUntil([&] { return timeLines.TimeLineObjIndexChoose(TimeLineType::Avatar) != nullptr; });
    co_await scheduler.NextFrame();
    // A vanished timeline counts as done too, so no wait below can hang on a step that was torn
    // down.
    const auto done = [&] {
        return dataInGame.StepComplete().Value() || !timeLines.TimeLineObjIndexChoose(TimeLineType::Avatar);
    };
    // Copied, since the timeline may go away while the loop is suspended.
    const std::vector<SinglePointInfo> segments = timeLines.TimeLineObjIndexChoose(TimeLineType::Avatar)->startInfo;
    const Vec2 at(TouchX, TouchY);
    for (const SinglePointInfo& segment : segments) {
        if (done()) break;
        input.FingerDown(Finger, at);
        // Holding 0.05 s past the end lands inside CutPlan's 0.8 s gap, or its 0.1 s tail after
        // the last segment: an end at 2.0 lifts once the clock passes 2.05.
        const double end = segment.EndTime + 0.05;
        co_await scheduler.WaitUntil([&] { return done() || timeLines.Time() > end; });
        input.FingerUp(Finger, at);
        co_await scheduler.Wait(liftPause);
    }
    // A last hold, should the cut still be short of its end.
    if (!done()) {
        input.FingerDown(Finger, at);
        co_await scheduler.WaitUntil(done);
        input.FingerUp(Finger, at);
    }
}
} // namespace atelier
