/*
 * Describes the necklace step as data plus callbacks. The entry check judges a level's needs and
 * targets by count and template name before anything is built. Install binds the rope rules and
 * the builder into a container, CreateState makes the running state from one, and Autoplay
 * resolves the bound facade to follow the gems while it plays.
 */
#include "game/play/necklace/MakeNecklaceStep.hpp"

#include <algorithm>
#include <fmt/format.h>

#include "engine/app/Application.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/StepEntry.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_MakeNecklaceSettings.hpp"
#include "engine/di/Container.hpp"
#include "game/play/necklace/NecklaceAutoplay.hpp"
#include "game/play/necklace/MakeNecklaceFacade.hpp"
#include "game/play/necklace/NecklaceAssets.hpp"
#include "game/play/necklace/NecklaceCreate.hpp"
#include "game/play/necklace/PlayProcessState_MakeNecklace.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/content/Module_DataInGame.hpp"

namespace atelier {
StepDescriptor MakeNecklaceStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("6");
    d.EnterCamera = CameraType::Game_MakeNecklaceDefault;
    // Played at the jewellery table; the customer waits in the shop and is never moved.
    d.Height = PlayHeight::Shop;
    d.Light = StepLight{1, 3.0f};
    d.Row = PlayingPanelRow::None;
    d.NextButton = false;
    d.SettingsKey = "MakeNecklace";
    d.RegisterAssets = RegisterNecklaceAssets;
    d.CheckEntry = [](const StepEntry& entry, const std::function<bool(std::string_view)>* hasTemplate,
                      StepEntryFindings& out) {
        // Twelve gems are poured per spawn point of the necklace table (it has five).
        constexpr std::size_t kPerPoint = 12, kPoints = 5;
        // Three gem kinds give 36 gems; seven kinds still give 60, because only five piles fit.
        const std::size_t poured = kPerPoint * std::min(entry.Needs.size(), kPoints);
        // Empty needs are passed over here; NecklaceCreate::M_check throws on them when the step
        // is built.
        if (!entry.Needs.empty() && entry.Targets.size() > poured)
            out.errors.push_back(fmt::format("the necklace needs {} gems but only {} are poured ({} per gem kind)",
                                             entry.Targets.size(), poured, kPerPoint));
        // Surplus kinds are only a warning, since the first five piles may still cover the
        // targets.
        if (entry.Needs.size() > kPoints)
            out.warnings.push_back(fmt::format("the necklace table has {} spawn points; gem kinds after the {}th are never poured",
                                               kPoints, kPoints));
        // The lookup is optional: with a null pointer the template names go unchecked. Kinds
        // beyond the fifth are looked up too, as the builder also demands a template for them.
        if (hasTemplate)
            for (int gem : entry.Needs)
                if (!(*hasTemplate)(fmt::format("Pearl_{}", gem)))
                    out.errors.push_back(fmt::format("gem {} has no template \"Pearl_{}\"", gem, gem));
    };
    // The builder's services are complete types here: the container injects them.
    d.Install = [](Container& c, Scene&, StageRigObjects&) {
        // Builder and autoplay have to share one facade: NecklaceCreate fills its gem list and
        // sets the rope, and NecklaceAutoplay waits for both. With separate instances that wait
        // would not end.
        c.Bind<MakeNecklaceFacade>().AsSingle();
        c.Bind<NecklaceCreate>().AsSingle();
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> {
        return c.Instantiate<PlayProcessState_MakeNecklace>();
    };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        // The sequence keeps these references across its waits, so the objects resolved here have
        // to outlive it.
        return NecklaceAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(), ctx.main.Resolve<MakeNecklaceFacade>(),
                                        ctx.main.Resolve<StageRigObjects>().mainCamera, ctx.main.Resolve<Module_DataInGame>());
    };
    return d;
}
} // namespace atelier
