/*
 * Describes the cutting step as a table of callbacks, so the code that runs steps needs no cutting
 * types. Assets and scene objects are registered first; the plug, state and autoplay callbacks
 * then resolve what Install bound, so they must run after it.
 */
#include "game/play/cut/CutStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "game/play/cut/CutAutoplay.hpp"
#include "game/play/cut/CutAssets.hpp"
#include "game/play/cut/CutInstaller.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/cut/PlayProcessState_Cut.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/content/SingleLevel.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/PlayProcessState_CutSettings.hpp"

namespace atelier {
StepDescriptor CutStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("1");
    d.EnterCamera = CameraType::Game_FocusWomanDefault;
    d.Height = PlayHeight::GameBase;
    d.SettingsKey = "Cut";
    d.RegisterAssets = RegisterCutAssets;
    d.Install = CutInstaller::Install;
    d.Plug = [](Container& c, LevelCreate& levelCreate) {
        CutTimeLineCreate& cut = c.Resolve<CutTimeLineCreate>();
        // The handler keeps a reference to the container's single creator, so it must not be
        // called once that container is gone. It ignores its arguments: the garment is not chosen
        // here.
        levelCreate.Plug("1", [&cut](const std::vector<std::string>&) { cut.CreateCutTimeLine(); });
    };
    d.WantedNames = [](const SingleLevel& level, const std::vector<std::string>&, StepAssetNames& names) {
        // Garment 3 asks for both timeline prefixes with "3" appended; the loose scissors'
        // template is the same for every garment.
        const int garment = level.GarmentNumber();
        names.Timelines.push_back(CutTimeLineCreate::AvatarPrefix + std::to_string(garment));
        names.Timelines.push_back(CutTimeLineCreate::CameraPrefix + std::to_string(garment));
        names.Templates.emplace_back(CutTimeLineCreate::ScissorTemplate);
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> { return c.Instantiate<PlayProcessState_Cut>(); };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        // Long enough after a lift for the view to settle before the next touch.
        const float pause = ctx.main.Resolve<PlayProcessState_CutSettings>().OutPathTime + 0.2f;
        // The sequence holds these objects by reference across its waits, so they must outlive it;
        // the pause goes by value.
        return CutAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(), ctx.main.Resolve<TimeLineFacade>(),
                                   ctx.main.Resolve<Module_DataInGame>(), pause);
    };
    return d;
}
} // namespace atelier
