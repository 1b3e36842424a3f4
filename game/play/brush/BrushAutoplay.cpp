/*
 * Describes the brushing step to the shared tool sweep: what to press, what to pass over and when
 * to stop. The target's functions look at the facade and level each time they are called, so they
 * follow objects that are built later.
 */
#include "game/play/brush/BrushAutoplay.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/ToolSweepAutoplay.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/brush/BrushFacade.hpp"
#include "game/play/brush/BrushView.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/content/Module_DataInGame.hpp"

namespace atelier {
Sequence BrushAutoplay::PlayIE(StepAutoplayContext ctx) {
    auto& facade = ctx.main.Resolve<BrushFacade>();
    auto& data = ctx.main.Resolve<Module_DataInGame>();
    auto& level = ctx.main.Resolve<LevelFacade>();
    // Read when the sequence is made, not when it first runs; done compares against this number.
    const int step = data.Step();
    ToolSweepTarget target;
    target.tool = [&facade]() -> Node* { return facade.View ? facade.View->brushAllObj : nullptr; };
    // The pieces the counter watches is the overlay the roller prints on.
    target.cloth = [&facade] {
        std::vector<Node*> pieces;
        for (ChangeCounter* c : facade.ChangeCounters)
            if (c) pieces.push_back(&c->GetNode());
        return pieces;
    };
    // The share is of the screen's height, so it is turned into the sweep's pixels: a share of 0.1
    // would give 128.
    target.touchOffset = BrushView::TouchOffsetShare * ToolSweepAutoplay::ScreenHeight;
    target.rowStep = 44;
    target.endsByNext = true;
    target.done = [&data, &level, step] {
        return data.Step() != step || level.NowPlayProcessState() != PlayProcessStates::Brush;
    };
    return ToolSweepAutoplay::PlayIE(ctx.app, ctx.main.Resolve<StageRigObjects>().mainCamera, data, std::move(target));
}
} // namespace atelier
