#include "game/startup/InitSceneInstaller.hpp"

#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "game/content/PoseConfigRead.hpp"
#include "game/direction/Module_UIActing.hpp"
#include "game/startup/GameManager.hpp"
#include "game/startup/Module_DataActing.hpp"
#include "game/startup/Module_DataInGame.hpp"
#include "game/startup/Module_Init.hpp"
#include "game/startup/Module_SDKInit.hpp"
#include "game/startup/Module_SceneChange.hpp"
#include "game/startup/PendingUnlockProgress.hpp"
#include "game/presentation/DesktopHapticsBackend.hpp"
#include "game/presentation/Module_Material.hpp"
#include "game/presentation/Module_Sound.hpp"
#include "game/presentation/Module_Vibration.hpp"

namespace atelier {
void InitSceneInstaller::Install(Container& c) {
    // The three ordered services are bound before any other.
    c.Bind<GameManager>().AsSingle().WithExecutionOrder(-100);
    c.Bind<Module_SceneChange>().AsSingle().WithExecutionOrder(-95);
    c.Bind<Module_Init>().AsSingle().WithExecutionOrder(-90);

    c.Bind<Module_PlayerPrefs>().AsSingleOwnType();
    c.Bind<Module_DataSave>().AsSingle();
    c.Bind<Module_DataInGame>().AsSingle();
    // Module_AtlasLoader: with the sprite atlases.
    c.Bind<Module_SDKInit>().AsSingle();
    // Desktop builds record vibration requests; a phone build binds its device back end here.
    c.Bind<DesktopHapticsBackend>().As<HapticsBackend>().AsSingle();
    c.Bind<Module_Vibration>().AsSingle();
    c.Bind<GameConfigRead>().AsSingle();
    // UnlockObjConfigRead, FurnitureConfigRead: with the meta-game.
    c.Bind<PoseConfigRead>().AsSingle();
    c.Bind<Module_UIActing>().AsSingle();
    // Until the unlockables exist, the unlock share of a finished level waits behind this seam.
    c.Bind<PendingUnlockProgress>().As<IUnlockProgress>().AsSingle();
    c.Bind<Module_DataActing>().AsSingle();
    c.Bind<LevelFacade>().AsSingleOwnType();
    // Module_IdConvertResName, UnlockObjFacade, StoreFacade, FurnitureInitialization, FurnitureFacade and
    // Module_SpecialEvent take their places here as they are built.
    c.Bind<Module_Sound>().AsSingle();
    // LevelShowIndex follows here.
    c.Bind<Module_Material>().AsSingleOwnType();
    // Module_Ads and the analytics forwarders follow here.
}
} // namespace atelier
