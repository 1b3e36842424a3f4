/*
 * Describes the gluing step to the rest of the game as one descriptor of plain values and
 * callbacks. The callbacks capture nothing and fetch what they need from the container or context
 * they are given, so the descriptor can be built before any level or service exists. Install binds
 * the facade and the builder that the state and the autoplay later share; the asset callbacks name
 * and check what an entry will load.
 */
#include "game/play/sticky/StickyStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/content/ResourceNameCheck.hpp"
#include "game/content/SingleLevel.hpp"
#include "game/content/StepEntry.hpp"

#include <fmt/format.h>
#include "game/play/sticky/StickyAutoplay.hpp"
#include "game/play/fur/FurAssets.hpp"
#include "game/play/fur/FurCreate.hpp"
#include "game/play/fur/FurPhoto.hpp"
#include "game/play/fur/Index2FurConfig.hpp"
#include "game/play/sticky/PlayProcessState_Sticky.hpp"
#include "game/play/sticky/StickyAssets.hpp"
#include "game/play/sticky/StickyCreate.hpp"
#include "game/play/sticky/StickyFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/settings/PlayProcessState_StickySettings.hpp"

// The state's and the builder's services, whole: the container injects them by type.
#include "engine/assets/AssetCache.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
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
StepDescriptor StickyStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("9");
    d.EnterCamera = CameraType::Game_FurDefault;
    d.Height = PlayHeight::GameBase;
    d.Light = StepLight{0, 10.0f};
    d.PhotoPose = FurPhotoPoseOfLevel;
    d.Row = PlayingPanelRow::None;
    d.NextButton = false; // moves on by itself a second after the last peel
    d.SettingsKey = "Sticky";
    d.RegisterAssets = [](AssetCache& cache) {
        // The hair patches are shared with shaving; registering them again changes nothing.
        RegisterFurAssets(cache);
        RegisterStickyAssets(cache);
    };
    // Both are single instances: the builder, the strands and the autoplay must see the same
    // facade, or a gun or strip registered by one would be unknown to the others.
    d.Install = [](Container& c, Scene&, StageRigObjects&) {
        c.Bind<StickyFacade>().AsSingle();
        c.Bind<StickyCreate>().AsSingle();
    };
    // The sound pattern is a constant filled in with 1 and 2, giving two names whatever the entry
    // holds. The pattern goes through fmt::runtime, so a malformed one shows up as an exception
    // when this runs, not when it is compiled.
    d.WantedNames = [](const SingleLevel&, const std::vector<std::string>&, StepAssetNames& names) {
        names.Sounds.emplace_back(fmt::format(fmt::runtime(std::string(PlayProcessState_Sticky::CrySound)), 1));
        names.Sounds.emplace_back(fmt::format(fmt::runtime(std::string(PlayProcessState_Sticky::CrySound)), 2));
    };
    // Without a template lookup, with fewer than two targets or with an unknown body part there is
    // nothing to look up, so the entry passes without findings here.
    d.CheckEntry = [](const StepEntry& entry, const std::function<bool(std::string_view)>* hasTemplate,
                      StepEntryFindings& out) {
        // The body part's range is the table's rule; here the patch, the strip and the gun she needs.
        if (!hasTemplate || entry.Targets.size() < 2 || !Index2FurConfig::IsBodyPart(entry.Targets[0])) return;
        // The entry lists the body part first and the patch second, while the patch's template
        // name takes them the other way round.
        std::vector<std::string> wanted = {Index2FurConfig::FurTemplateName(entry.Targets[1], entry.Targets[0]),
                                           GlueTemplateName(entry.Targets[0]), StickyBaseName, StickyModelName};
        // Each absent template adds its own error, so an entry lacking both strip and gun reports
        // both at once.
        for (const std::string& name : wanted)
            if (!(*hasTemplate)(name))
                out.errors.push_back(fmt::format("the step loads the template \"{}\", which no asset provides", name));
    };
    // Each call makes a fresh state, owned by the caller, with its constructor arguments supplied
    // by the container.
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> {
        return c.Instantiate<PlayProcessState_Sticky>();
    };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        StageRigObjects& stage = ctx.main.Resolve<StageRigObjects>();
        return StickyAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(), ctx.main.Resolve<EventBus>(),
                                      ctx.main.Resolve<StickyFacade>(), stage.mainCamera,
                                      PlayProcessState_Sticky::FurEye(stage), ctx.main.Resolve<PlayProcessState_StickySettings>());
    };
    return d;
}
} // namespace atelier
