#include "game/startup/MainSceneInstaller.hpp"

#include "engine/input/Input.hpp"
#include "engine/render/RenderBackend.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/presentation/Module_Light.hpp"
#include "game/presentation/Module_Screenshot.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/startup/Module_GameSceneInit.hpp"
#include "game/startup/settings/GameMainSettings.hpp"

namespace atelier {
StageRigObjects& MainSceneInstaller::Install(Container& c, Scene& scene) {
    // The camera rig and the light lie in the scene; they are bound as found there.
    StageRigObjects& stage = StageRig::Build(scene, c.Resolve<GameMainSettings>()).Objects();
    c.BindInstance(stage);
    // Module_Debug, TimeLineFacade and the step facades come first as they are built.
    c.Bind<Module_VirtualCamera>().AsSingle();
    // ModelFacade, ModelCreate, LevelManager, LevelCreate, RoomCreate, RoomFacade, FurnitureCreate, the
    // play-process factories and controller, the input handler, Module_StageActing and Module_Effect
    // take their places here as they are built.
    c.Bind<Module_Screenshot>().AsSingleOwnType();
    c.Bind<Module_Light>().AsSingleOwnType();
    // FurnitureCameraWalk follows here.
    c.Bind<Module_GameSceneInit>().AsSingle();
    return stage;
}
} // namespace atelier
