/*
 * Fills in the descriptor through which the puzzle plugs into the general step machinery: fixed
 * settings for camera, light and panel, plus callbacks for assets, entry checks, bindings, the
 * running state and autoplay. Install has to run before CreateState and Autoplay, since these take
 * the facade from the container.
 */
#include "game/play/puzzle/PuzzleStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/play/puzzle/PuzzleAutoplay.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/StepEntry.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/play/puzzle/PlayProcessState_Puzzle.hpp"
#include "game/play/puzzle/PuzzleAssets.hpp"
#include "game/play/puzzle/PuzzleCreate.hpp"
#include "game/play/puzzle/PuzzleFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <fmt/format.h>
#include <functional>
#include <string_view>

namespace atelier {
StepDescriptor PuzzleStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("7");
    d.EnterCamera = CameraType::Game_PuzzleDefault;
    // Played at the work table; the customer waits in the shop and is never moved.
    d.Height = PlayHeight::Shop;
    d.Light = StepLight{2, 3.0f};
    d.Row = PlayingPanelRow::None;
    d.NextButton = false;
    d.SettingsKey = "Puzzle";
    d.RegisterAssets = RegisterPuzzleAssets;
    // Collects one error per missing template instead of stopping at the first, so an entry for
    // set 4 without any templates yields three. An entry without targets, or a call without a
    // lookup function, adds no finding here; PuzzleCreate throws on empty targets when the step is
    // built.
    d.CheckEntry = [](const StepEntry& entry, const std::function<bool(std::string_view)>* hasTemplate,
                      StepEntryFindings& out) {
        if (entry.Targets.empty() || !hasTemplate) return;
        const int set = entry.Targets.front();
        for (const char* part : {"Puzzle_Target_", "Puzzle_Control_", "Puzzle_Show_"})
            if (!(*hasTemplate)(fmt::format("{}{}", part, set)))
                out.errors.push_back(fmt::format("puzzle {} has no template \"{}{}\"", set, part, set));
    };
    // The builder's services are complete types here: the container injects them.
    d.Install = [](Container& c, Scene&, StageRigObjects&) {
        // Bound as a single instance, because builder, state and autoplay have to share one
        // facade: what PuzzleCreate registers there is what the others read.
        c.Bind<PuzzleFacade>().AsSingle();
        c.Bind<PuzzleCreate>().AsSingle();
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> { return c.Instantiate<PlayProcessState_Puzzle>(); };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        return PuzzleAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(), ctx.main.Resolve<PuzzleFacade>(),
                                      ctx.main.Resolve<StageRigObjects>().mainCamera, ctx.main.Resolve<Module_DataInGame>());
    };
    return d;
}
} // namespace atelier
