#include "game/startup/InitSceneInstaller.hpp"

#include "engine/ui/SpriteAtlasRequests.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_AtlasLoader.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "game/content/PoseConfigRead.hpp"
#include "game/direction/Module_UIActing.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/meta/StoreFacade.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/meta/furniture/FurnitureConfigRead.hpp"
#include "game/meta/furniture/FurnitureFacade.hpp"
#include "game/meta/furniture/FurnitureInitialization.hpp"
#include "game/startup/GameManager.hpp"
#include "game/startup/Module_DataActing.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/startup/Module_Init.hpp"
#include "game/startup/Module_SDKInit.hpp"
#include "game/startup/Module_SceneChange.hpp"
#include "game/presentation/DesktopHapticsBackend.hpp"
#include "game/presentation/Module_Material.hpp"
#include "game/presentation/Module_Sound.hpp"
#include "game/presentation/Module_Vibration.hpp"
#include "game/services/LocalAnalyticsSink.hpp"
#include "game/services/Module_Ads.hpp"
#include "game/services/SDK_AdMediation.hpp"
#include "game/services/SDK_MissionAnalytics.hpp"
#include "game/services/SDK_MissionAnalyticsEvent.hpp"
#include "game/services/SDK_PublisherAnalyticsEvent.hpp"
#include "game/services/SimulatedAdMediationSdk.hpp"

namespace atelier {
void InitSceneInstaller::Install(Container& c) {
    // The three ordered services are bound before any other.
    c.Bind<GameManager>().AsSingle().WithExecutionOrder(-100);
    c.Bind<Module_SceneChange>().AsSingle().WithExecutionOrder(-95);
    c.Bind<Module_Init>().AsSingle().WithExecutionOrder(-90);

    c.Bind<Module_PlayerPrefs>().AsSingleOwnType();
    c.Bind<Module_DataSave>().AsSingle();
    c.Bind<Module_DataInGame>().AsSingle();
    // The engine's atlas requests are answered by the atlas loader.
    c.Bind<SpriteAtlasRequests>().AsSingleOwnType();
    c.Bind<Module_AtlasLoader>().AsSingle();
    c.Bind<Module_SDKInit>().AsSingle();
    // Desktop builds record vibration requests; a phone build binds its device back end here.
    c.Bind<DesktopHapticsBackend>().As<HapticsBackend>().AsSingle();
    c.Bind<Module_Vibration>().AsSingle();
    c.Bind<GameConfigRead>().AsSingle();
    c.Bind<UnlockObjConfigRead>().AsSingle();
    c.Bind<FurnitureConfigRead>().AsSingle();
    c.Bind<PoseConfigRead>().AsSingle();
    c.Bind<Module_UIActing>().AsSingle();
    c.Bind<Module_DataActing>().AsSingle();
    c.Bind<LevelFacade>().AsSingleOwnType();
    c.Bind<Module_IdConvertResName>().AsSingle();
    // The data side adds each finished level's share to the unlock progress through its seam.
    c.Bind<UnlockObjFacade>().As<IUnlockProgress>().AsSingle();
    c.Bind<StoreFacade>().AsSingle();
    c.Bind<FurnitureInitialization>().AsSingle();
    c.Bind<FurnitureFacade>().AsSingle();
    c.Bind<Module_SpecialEvent>().AsSingle();
    c.Bind<Module_Sound>().AsSingle();
    c.Bind<LevelShowIndex>().AsSingle();
    c.Bind<Module_Material>().AsSingleOwnType();
    // Module_Ads and the analytics forwarders follow here.
    // Desktop builds stand in for the advertising and analytics SDKs; a phone build binds the
    // vendors' adapters behind the same seams.
    c.Bind<SimulatedAdMediationSdk>().As<IAdMediationSdk>().AsSingle();
    c.Bind<LocalAnalyticsSink>().As<IMissionAnalyticsSdk>().As<IPublisherAnalytics>().AsSingle();
    c.Bind<SDK_AdMediationSettings>().AsSingleOwnType();
    c.Bind<SDK_MissionAnalyticsSettings>().AsSingleOwnType();
    c.Bind<Module_Ads>().AsSingle();
    c.Bind<SDK_MissionAnalytics>().AsSingle();
    c.Bind<SDK_MissionAnalyticsEvent>().AsSingle();
    c.Bind<SDK_PublisherAnalyticsEvent>().AsSingle();
    c.Bind<SDK_AdMediation>().As<IAds>().AsSingle();
}
} // namespace atelier
