#include "game/startup/MainSceneInstaller.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderBackend.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/direction/Module_StageActing.hpp"
#include "game/play/ControllerPlayProcessSwitch.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/LevelCreatePlugs.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/RoomCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/meta/furniture/FurnitureCameraWalk.hpp"
#include "game/meta/furniture/FurnitureCreate.hpp"
#include "game/play/Module_Controller.hpp"
#include "game/play/PlayProcessStateFactory.hpp"
#include "game/play/PlayerInputHandler.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/play/StepState.hpp"
#include "game/presentation/ModelCreate.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_Light.hpp"
#include "game/presentation/Module_Screenshot.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/rooms/RoomStage.hpp"
#include "game/startup/Module_GameSceneInit.hpp"
#include "game/settings/GameMainSettings.hpp"

namespace atelier {
StageRigObjects& MainSceneInstaller::Install(Container& c, Scene& scene) {
    // The camera rig and the light lie in the scene; they are bound as found there.
    StageRigObjects& stage = StageRig::Build(scene, c.Resolve<GameMainSettings>()).Objects();
    c.BindInstance(stage);
    // The shop stands under the idle room from the start; the room parents get the physics world.
    RoomStage::Build(stage, c.Resolve<AssetCache>(), c.Resolve<PhysicsWorld>());
    // Module_Debug, TimeLineFacade and the step facades come first as they are built.
    for (const StepDescriptor& step : c.Resolve<StepRegistry>().All())
        if (step.Install) step.Install(c, scene, stage);
    c.Bind<Module_VirtualCamera>().AsSingle();
    c.Bind<ModelFacade>().AsSingle();
    c.Bind<ModelCreate>().AsSingle();
    c.Bind<LevelManager>().AsSingle();
    c.Bind<LevelCreate>().AsSingle();
    c.Bind<LevelCreatePlugs>().AsSingle();
    // The level builder switches the play-process machine through this seam.
    c.Bind<ControllerPlayProcessSwitch>().As<IPlayProcessSwitch>().AsSingle();
    c.Bind<RoomCreate>().AsSingle();
    c.Bind<RoomFacade>().AsSingle();
    c.Bind<FurnitureCreate>().AsSingle();
    c.Bind<PlayProcessStateFactory>().AsSingleOwnType();
    c.Bind<Module_Controller>().AsSingle();
    c.Bind<PlayerInputState>().AsSingleOwnType();
    c.Bind<PlayerInputHandler>().AsSingle();
    // What every step state may use, handed over in one piece (StepState).
    c.Bind<StepContext>().AsSingleOwnType();
    c.Bind<Module_StageActing>().AsSingle();
    c.Bind<Module_Effect>().AsSingle();
    c.Bind<Module_Screenshot>().AsSingleOwnType();
    c.Bind<Module_Light>().AsSingleOwnType();
    c.Bind<FurnitureCameraWalk>().AsSingle();
    c.Bind<Module_GameSceneInit>().AsSingle();
    return stage;
}
} // namespace atelier
