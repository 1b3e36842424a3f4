/*
 * Describes the free cut to the code that runs steps: fixed values such as the camera and settings
 * key, and callbacks that register assets, bind services, list the assets a level needs, create
 * the state and play the step by itself. The callbacks capture nothing and take what they need
 * from their arguments.
 */
#include "game/play/newcut/NewCutStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "game/play/newcut/NewCutAutoplay.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/content/SingleLevel.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/newcut/NewCutInstaller.hpp"
#include "game/play/newcut/NewScissorAssets.hpp"
#include "game/play/newcut/PlayProcessState_NewCut.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/PlayProcessState_NewCutSettings.hpp"

namespace atelier {
StepDescriptor NewCutStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("13");
    d.EnterCamera = CameraType::Game_FocusWomanDefault;
    d.Height = PlayHeight::GameBase;
    d.SettingsKey = "NewCut";
    d.RegisterAssets = RegisterNewScissorAssets;
    d.Install = NewCutInstaller::Install;
    // Both timelines are chosen by the garment's number, so garment 3 asks for the avatar and the
    // camera prefix, each followed by "3".
    d.WantedNames = [](const SingleLevel& level, const std::vector<std::string>&, StepAssetNames& names) {
        // The free cut plays the cut's own timelines with scissors of its own.
        const int garment = level.GarmentNumber();
        names.Timelines.push_back(CutTimeLineCreate::AvatarPrefix + std::to_string(garment));
        names.Timelines.push_back(CutTimeLineCreate::CameraPrefix + std::to_string(garment));
        names.Templates.emplace_back(CutTimeLineCreate::ScissorTemplate);
        names.Templates.emplace_back("NewScissor_Base");
        names.Templates.emplace_back("NewScissor_1");
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> {
        return c.Instantiate<PlayProcessState_NewCut>();
    };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        const auto& s = ctx.main.Resolve<PlayProcessState_NewCutSettings>();
        NewCutAutoplay::Timing timing;
        timing.enter = s.EnterPathTime;
        // The finger must not come down before the flight back is over, because the state starts
        // no segment until then. With an OutPathTime of 0.5 the wait is 0.7 seconds.
        timing.back = s.OutPathTime + 0.2f;
        return NewCutAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(),
                                      *ctx.main.Resolve<CutStageObjects>().mainCamera, ctx.main.Resolve<TimeLineFacade>(),
                                      ctx.main.Resolve<Module_DataInGame>(), timing);
    };
    return d;
}
} // namespace atelier
