#include "game/play/newcut/NewCutStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "game/automation/NewCutAutoplay.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/newcut/NewCutInstaller.hpp"
#include "game/play/newcut/NewScissorAssets.hpp"
#include "game/play/newcut/PlayProcessState_NewCut.hpp"
#include "game/startup/Module_DataInGame.hpp"
#include "game/startup/settings/PlayProcessState_NewCutSettings.hpp"

namespace atelier {
StepDescriptor NewCutStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("13");
    d.EnterCamera = CameraType::Game_FocusWomanDefault;
    d.Height = PlayHeight::GameBase;
    d.SettingsKey = "NewCut";
    d.RegisterAssets = RegisterNewScissorAssets;
    d.Install = NewCutInstaller::Install;
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> {
        return c.Instantiate<PlayProcessState_NewCut>();
    };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        const auto& s = ctx.main.Resolve<PlayProcessState_NewCutSettings>();
        NewCutAutoplay::Timing timing;
        timing.enter = s.EnterPathTime;
        timing.back = s.OutPathTime + 0.2f;
        return NewCutAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(),
                                      *ctx.main.Resolve<CutStageObjects>().mainCamera, ctx.main.Resolve<TimeLineFacade>(),
                                      ctx.main.Resolve<Module_DataInGame>(), timing);
    };
    return d;
}
} // namespace atelier
