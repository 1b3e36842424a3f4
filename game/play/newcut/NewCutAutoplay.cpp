#include "game/play/newcut/NewCutAutoplay.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/play/newcut/PlayProcessState_NewCut.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <vector>

namespace atelier {
Vec2 NewCutAutoplay::CutScreenDirection(const Camera& camera, const TimeLineFacade& timeLines) {
    const TimeLineObjIndex* cam = timeLines.TimeLineObjIndexChoose(TimeLineType::Camera);
    const Node* model = cam ? cam->ScissorsModel() : nullptr;
    const Node* frame = model ? model->Find(PlayProcessState_NewCut::SteerFrameName) : nullptr;
    if (!frame) return Vec2(0);
    // A few centimetres along the line ahead of the scissors, as the player sees it.
    const Vec2 size = ScreenLayout::ReferenceSize();
    const Vec3 a = camera.WorldToScreenPoint(frame->Position(), size);
    const Vec3 b = camera.WorldToScreenPoint(frame->Position() + frame->Right() * 0.03f, size);
    const Vec2 d(b.x - a.x, a.y - b.y); // screen points grow downwards, touches upwards
    const float len = glm::length(d);
    return len > 1e-4f ? d / len : Vec2(0);
}

Sequence NewCutAutoplay::PlayIE(SequenceScheduler& scheduler, Input& input, Camera& camera, TimeLineFacade& timeLines,
                                Module_DataInGame& dataInGame, Timing timing) {
    // The step is built a moment after it is asked for.
    co_await scheduler.WaitUntil([&] { return timeLines.TimeLineObjIndexChoose(TimeLineType::Avatar) != nullptr; });
    co_await scheduler.NextFrame();
    const auto done = [&] {
        return dataInGame.StepComplete().Value() || !timeLines.TimeLineObjIndexChoose(TimeLineType::Avatar);
    };
    const std::vector<SinglePointInfo> segments = timeLines.TimeLineObjIndexChoose(TimeLineType::Avatar)->startInfo;
    const Vec2 anchor(TouchX, TouchY);
    for (const SinglePointInfo& segment : segments) {
        if (done()) break;
        input.FingerDown(Finger, anchor);
        // The scissors fly to the segment; moves before they arrive do not steer.
        co_await scheduler.Wait(timing.enter + 0.15f);
        Vec2 at = anchor;
        while (!done() && timeLines.Time() < segment.EndTime) {
            const Vec2 dir = CutScreenDirection(camera, timeLines);
            const Vec2 want = dir == Vec2(0) ? at : anchor + dir * Reach;
            if (want != at) {
                at = want;
                input.FingerMove(Finger, at);
            }
            co_await scheduler.NextFrame();
        }
        input.FingerUp(Finger, at);
        co_await scheduler.Wait(timing.back);
    }
    // The last segment's tail plays out by itself; the end follows.
    co_await scheduler.WaitUntil(done);
}
} // namespace atelier
