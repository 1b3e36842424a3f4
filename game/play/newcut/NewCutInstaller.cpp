/*
 * Binds one scissors facade and one builder into the scene's container, and makes the joystick
 * panel known to the longer-lived panel manager.
 */
#include "game/play/newcut/NewCutInstaller.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/di/Container.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/panels/UIJoystickPanel.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/newcut/NewCutCreate.hpp"
#include "game/play/newcut/NewScissorFacade.hpp"
#include "game/settings/PlayProcessState_NewCutSettings.hpp"

namespace atelier {
void NewCutInstaller::Install(Container& c, Scene&, StageRigObjects&) {
    c.Bind<NewScissorFacade>().AsSingle();
    c.Bind<NewCutCreate>().AsSingle();
    // Panels outlive the main scene; the joystick's is registered the first time a scene needs it.
    auto& panels = c.Resolve<PanelManager>();
    if (!panels.IsRegistered<UIJoystickPanel>()) {
        // The panel factory runs later, perhaps after this container is gone, so it captures the
        // cache's address and not the container. The cache must outlive the registration.
        AssetCache* cache = &c.Resolve<AssetCache>();
        panels.Register<UIJoystickPanel>([cache] { return std::make_unique<UIJoystickPanel>(*cache); });
    }
}
} // namespace atelier
