/*
 * Describes the shaving step to the rest of the game as a StepDescriptor: fixed values for camera,
 * height, light and panel, and callbacks that are stored here and run later by whoever holds the
 * descriptor. The callbacks cover asset registration, bindings, the content check, the play state
 * and the automatic player. Install has to run before CreateState and Autoplay, because both draw
 * on the container it fills.
 */
#include "game/play/shave/ShaveStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/content/SingleLevel.hpp"
#include "game/content/StepEntry.hpp"

#include <fmt/format.h>
#include "game/play/shave/ShaveAutoplay.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/play/fur/FurCreate.hpp"
#include "game/play/fur/FurPhoto.hpp"
#include "game/play/fur/Index2FurConfig.hpp"
#include "game/play/shave/PlayProcessState_Shave.hpp"
#include "game/play/shave/ShaveAssets.hpp"
#include "game/play/shave/ShaveCreate.hpp"
#include "game/play/shave/ShaveFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/settings/PlayProcessState_ShaveSettings.hpp"

// The state's and the builder's services, whole: the container injects them by type.
#include "engine/assets/AssetCache.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/Module_LayerIndex.hpp"

namespace atelier {
StepDescriptor ShaveStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("10");
    d.EnterCamera = CameraType::Game_FurDefault;
    d.Height = PlayHeight::GameBase;
    d.Light = StepLight{0, 10.0f};
    d.PhotoPose = FurPhotoPoseOfLevel;
    d.Row = PlayingPanelRow::None;
    d.NextButton = false; // moves on by itself at 96 %
    d.SettingsKey = "Shave";
    d.RegisterAssets = [](AssetCache& cache) {
        // The hair patches are shared with gluing; shaving brings them.
        RegisterFurAssets(cache);
        RegisterShaveAssets(cache);
    };
    // Single bindings matter here: the builder, the state and the automatic player must meet in
    // one ShaveFacade, or tools set by one would read as null to another.
    d.Install = [](Container& c, Scene&, StageRigObjects&) {
        c.Bind<FurCreate>().AsSingle();
        c.Bind<ShaveFacade>().AsSingle();
        c.Bind<ShaveCreate>().AsSingle();
    };
    d.WantedNames = [](const SingleLevel&, const std::vector<std::string>&, StepAssetNames& names) {
        names.Sounds.emplace_back(PlayProcessState_Shave::FoamSound);
    };
    // The check stays silent when it has nothing to judge by: no template lookup, fewer than two
    // targets, or a first target that is not a body part.
    d.CheckEntry = [](const StepEntry& entry, const std::function<bool(std::string_view)>* hasTemplate,
                      StepEntryFindings& out) {
        // The body part's range is the table's rule; here the patch she is given and the tools.
        if (!hasTemplate || entry.Targets.size() < 2 || !Index2FurConfig::IsBodyPart(entry.Targets[0])) return;
        // The arguments run opposite to the entry: the second target comes first and the body
        // part, the first target, comes last.
        std::vector<std::string> wanted = {Index2FurConfig::FurTemplateName(entry.Targets[1], entry.Targets[0])};
        for (const std::string& tool : ShaveTemplateNames()) wanted.push_back(tool);
        // The loop does not stop at the first gap, so an entry lacking the patch and one tool
        // yields two errors.
        for (const std::string& name : wanted)
            if (!(*hasTemplate)(name))
                out.errors.push_back(fmt::format("the step loads the template \"{}\", which no asset provides", name));
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> {
        return c.Instantiate<PlayProcessState_Shave>();
    };
    // The facade and the settings come from the main container, so the automatic player acts on
    // the same tools and tuning as the running step.
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        StageRigObjects& stage = ctx.main.Resolve<StageRigObjects>();
        return ShaveAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(), ctx.main.Resolve<EventBus>(),
                                     ctx.main.Resolve<ShaveFacade>(), stage.mainCamera, PlayProcessState_Shave::FurEye(stage),
                                     ctx.main.Resolve<PlayProcessState_ShaveSettings>());
    };
    return d;
}
} // namespace atelier
