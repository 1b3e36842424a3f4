/*
 * Plays the paint step by describing the job to ToolSweepAutoplay: which node to drag, which cloth
 * to cover and when to stop. The callbacks look things up when called, because the view and the
 * change counters can appear after the run has begun.
 */
#include "game/play/paint/PaintAutoplay.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/ToolSweepAutoplay.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/paint/PaintFacade.hpp"
#include "game/play/paint/PaintView.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/content/Module_DataInGame.hpp"

namespace atelier {
Sequence PaintAutoplay::PlayIE(StepAutoplayContext ctx) {
    auto& facade = ctx.main.Resolve<PaintFacade>();
    auto& data = ctx.main.Resolve<Module_DataInGame>();
    auto& level = ctx.main.Resolve<LevelFacade>();
    // Copied now, so that the done test can tell when the game has moved on to another step.
    const int step = data.Step();
    ToolSweepTarget target;
    target.tool = [&facade]() -> Node* { return facade.View ? facade.View->paintModelObj : nullptr; };
    // The pieces the counters watch are the ones the step paints.
    target.cloth = [&facade] {
        std::vector<Node*> pieces;
        for (ChangeCounter* c : facade.ChangeCounters)
            if (c) pieces.push_back(&c->GetNode());
        return pieces;
    };
    // The view's offset is a share of the screen height, so it is scaled to the height the sweep
    // works in.
    target.touchOffset = PaintView::TouchOffsetShare * ToolSweepAutoplay::ScreenHeight;
    target.rowStep = 34;
    target.endsByNext = true;
    // Either change ends the run: a new step number, or a play state other than Paint within the
    // same step.
    target.done = [&data, &level, step] {
        return data.Step() != step || level.NowPlayProcessState() != PlayProcessStates::Paint;
    };
    return ToolSweepAutoplay::PlayIE(ctx.app, ctx.main.Resolve<StageRigObjects>().mainCamera, data, std::move(target));
}
} // namespace atelier
