#include "game/play/necklace/MakeNecklaceStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/startup/settings/Module_LayerIndex.hpp"
#include "game/startup/settings/PlayProcessState_MakeNecklaceSettings.hpp"
#include "engine/di/Container.hpp"
#include "game/automation/NecklaceAutoplay.hpp"
#include "game/play/necklace/MakeNecklaceFacade.hpp"
#include "game/play/necklace/NecklaceAssets.hpp"
#include "game/play/necklace/NecklaceCreate.hpp"
#include "game/play/necklace/PlayProcessState_MakeNecklace.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/startup/Module_DataInGame.hpp"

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
    // The builder's services are complete types here: the container injects them.
    d.Install = [](Container& c, Scene&, StageRigObjects&) {
        c.Bind<MakeNecklaceFacade>().AsSingle();
        c.Bind<NecklaceCreate>().AsSingle();
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> {
        return c.Instantiate<PlayProcessState_MakeNecklace>();
    };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        return NecklaceAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(), ctx.main.Resolve<MakeNecklaceFacade>(),
                                        ctx.main.Resolve<StageRigObjects>().mainCamera, ctx.main.Resolve<Module_DataInGame>());
    };
    return d;
}
} // namespace atelier
