/*
 * Describes the erasing step to the shared ToolSweepAutoplay: which node to drag, which pieces to
 * cover and when to stop. The answers are callbacks that read EraseFacade at the moment they are
 * called, so they follow the build and the removal of pieces. The callbacks hold references to the
 * container's objects, which must outlive the sequence.
 */
#include "game/play/erase/EraseAutoplay.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "engine/paint/AlphaCounter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/ToolSweepAutoplay.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/erase/EraseFacade.hpp"
#include "game/play/erase/EraseView.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <memory>

namespace atelier {
Sequence EraseAutoplay::PlayIE(StepAutoplayContext ctx) {
    auto& facade = ctx.main.Resolve<EraseFacade>();
    auto& data = ctx.main.Resolve<Module_DataInGame>();
    auto& level = ctx.main.Resolve<LevelFacade>();
    const int step = data.Step();
    ToolSweepTarget target;
    target.tool = [&facade]() -> Node* { return facade.View ? facade.View->mAll : nullptr; };
    // The pieces the counters watch are the ones the eraser rubs away.
    target.cloth = [&facade] {
        std::vector<Node*> pieces;
        for (AlphaCounter* c : facade.ChangeCounters)
            if (c) pieces.push_back(&c->GetNode());
        return pieces;
    };
    // The same share that EraseView::Setup gives the painter, so the sweep and the rubbing agree
    // on the offset from the finger.
    target.touchOffset = EraseView::TouchOffsetShare * ToolSweepAutoplay::ScreenHeight;
    target.rowStep = 40;
    target.endsByNext = true;
    // Erasing ends by itself: the pieces are destroyed, their counters leave the facade.
    auto seen = std::make_shared<bool>(false);
    // An empty counter list also describes a step that is not built yet, so emptiness counts only
    // after the list has been seen filled: 0 pieces is not done, 3 pieces sets the flag, 0 again
    // is done. The flag is on the heap so that copies of this callback share it.
    target.done = [&data, &level, &facade, step, seen] {
        if (!facade.ChangeCounters.empty()) *seen = true;
        return data.Step() != step || level.NowPlayProcessState() != PlayProcessStates::Erase ||
               (*seen && facade.ChangeCounters.empty());
    };
    return ToolSweepAutoplay::PlayIE(ctx.app, ctx.main.Resolve<StageRigObjects>().mainCamera, data, std::move(target));
}
} // namespace atelier
