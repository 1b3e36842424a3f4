/*
 * Binds the ironing step's builder and the facade it fills, so that the container can supply both.
 */
#include "game/play/iron/IronInstaller.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/iron/IronCreate.hpp"
#include "game/play/iron/IronFacade.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_IronSettings.hpp"

namespace atelier {
void IronInstaller::Install(Container& c, Scene&, StageRigObjects&) {
    // There has to be one shared instance: the builder stores the view and counters in it and the
    // play state reads them there.
    c.Bind<IronFacade>().AsSingle();
    c.Bind<IronCreate>().AsSingle();
}
} // namespace atelier
