/*
 * Describes the ironing step as data and callbacks, so that code holding the descriptor can load,
 * build, play and autoplay it without knowing the ironing classes.
 */
#include "game/play/iron/IronStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "game/play/iron/IronAutoplay.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/content/SingleLevel.hpp"
#include "game/play/iron/IronAssets.hpp"
#include "game/play/iron/IronFacade.hpp"
#include "game/play/iron/IronInstaller.hpp"
#include "game/play/iron/PlayProcessState_Iron.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/content/Module_DataInGame.hpp"

namespace atelier {
StepDescriptor IronStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("11");
    d.EnterCamera = CameraType::Game_FocusWomanDefault;
    d.Height = PlayHeight::GameBase;
    d.NextButton = true;
    d.SettingsKey = "Iron";
    d.RegisterAssets = IronAssets::Register;
    d.Install = IronInstaller::Install;
    // The same templates and sounds are named whatever the level holds, so the level and the
    // second argument are ignored.
    d.WantedNames = [](const SingleLevel&, const std::vector<std::string>&, StepAssetNames& names) {
        names.Templates.emplace_back("Iron_Base");
        names.Templates.emplace_back("Iron_1");
        names.Sounds.emplace_back("熨衣服_AudBb");
        names.Sounds.emplace_back("熨斗展示_AudNor");
    };
    // The container supplies the state's many constructor arguments, so a new dependency there
    // needs a binding and no change here.
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> {
        return c.Instantiate<PlayProcessState_Iron>();
    };
    // PlayIE takes references, so the services resolved here from the main container have to live
    // as long as the returned sequence runs.
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        return IronAutoplay::PlayIE(ctx.app, ctx.main.Resolve<StageRigObjects>().mainCamera,
                                    ctx.main.Resolve<IronFacade>(), ctx.main.Resolve<ModelFacade>(),
                                    ctx.main.Resolve<Module_DataInGame>(), ctx.main.Resolve<LevelFacade>());
    };
    return d;
}
} // namespace atelier
