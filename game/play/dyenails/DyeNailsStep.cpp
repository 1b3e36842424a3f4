/*
 * Fills in the descriptor through which the game sets up, checks and runs nail dyeing. Install
 * binds the facade and the builder, and Plug resolves that builder to hook it in, so Install has
 * to come first. CreateState makes the play state and Autoplay the scripted player, both working
 * on the bound facade.
 */
#include "game/play/dyenails/DyeNailsStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/content/StepEntry.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/dyenails/DyeNailsAssets.hpp"
#include "game/play/dyenails/DyeNailsAutoplay.hpp"
#include "game/play/dyenails/DyeNailsCreate.hpp"
#include "game/play/dyenails/DyeNailsFacade.hpp"
#include "game/play/dyenails/PlayProcessState_DyeNails.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/content/Module_DataInGame.hpp"

namespace atelier {
StepDescriptor DyeNailsStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("8");
    d.EnterCamera = CameraType::Game_DyeNailsDefault;
    d.Height = PlayHeight::Shop;
    // A hand on a table, seen from a hand's width away: a steep light and short shadows.
    d.Light = StepLight{3, 0.15f};
    d.PhotoPose = [](const LevelFacade&) -> std::optional<StepPhotoPose> {
        return StepPhotoPose{Vec3(-1.21f, 1.08f, -0.19f), Vec3(0)};
    };
    d.Row = PlayingPanelRow::Polish;
    d.NextButton = false;
    d.SettingsKey = "DyeNails";
    d.RegisterAssets = RegisterDyeNailsAssets;
    d.Install = [](Container& c, Scene&, StageRigObjects&) {
        // One shared facade: the builder, the play state and the autoplay must all see the same
        // NowStep and piece count.
        c.Bind<DyeNailsFacade>().AsSingleOwnType();
        c.Bind<DyeNailsCreate>().AsSingle();
    };
    d.Plug = [](Container& c, LevelCreate& levelCreate) { c.Resolve<DyeNailsCreate>().PlugInto(levelCreate); };
    // Lists the assets this step later loads by name, in EndCreateDyeNails and StepTwoIE among
    // others; a new load there needs its name added here.
    d.WantedNames = [](const SingleLevel&, const std::vector<std::string>& fields, StepAssetNames& names) {
        for (const char* name : {DyeNailsAssets::BaseName, DyeNailsAssets::BreakName, DyeNailsAssets::CleanName,
                                 DyeNailsAssets::NewName, DyeNailsAssets::BrushName})
            names.Templates.emplace_back(name);
        names.Sounds.emplace_back(PlayProcessState_DyeNails::TrimSound);
        // The overlay starts on polish 1 before a choice is made, then takes the chosen one.
        names.Materials.push_back(std::string(DyeNailsAssets::PolishPrefix) + "1");
        // The offered polishes sit in the third field; with fewer fields only the default polish
        // is listed.
        if (fields.size() < 3) return;
        try {
            // A need of 4 adds "Mat_Nail_4", the same name M_polishCopy builds when that polish is
            // chosen.
            for (int need : ParseIndexList(fields[2], "need"))
                names.Materials.push_back(DyeNailsAssets::PolishPrefix + std::to_string(need));
        } catch (const StepListError&) {
            // A malformed list is reported by the step-list check.
        }
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> {
        return c.Instantiate<PlayProcessState_DyeNails>();
    };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        return DyeNailsAutoplay::PlayIE(DyeNailsAutoplay::Services{
            ctx.app.Scheduler(), ctx.app.GetInput(), ctx.app.Panels(), ctx.main.Resolve<StageRigObjects>().mainCamera,
            ctx.main.Resolve<DyeNailsFacade>(), ctx.main.Resolve<Module_DataInGame>()});
    };
    return d;
}
} // namespace atelier
