/*
 * Builds the cut's scene objects and binds them, with the timeline creator, in the container from
 * which the step's callbacks later resolve them.
 */
#include "game/play/cut/CutInstaller.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_CutSettings.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/settings/GameMainSettings.hpp"

namespace atelier {
void CutInstaller::Install(Container& c, Scene& scene, StageRigObjects& stage) {
    // GameMainSettings must already be bound here. Both builders take this one height, so
    // timelines and cut cameras share a base.
    const float gameY = c.Resolve<GameMainSettings>().GameBasePos_Y;
    c.BindInstance(TimeLineFacade::Build(scene, gameY));
    c.BindInstance(CutStageObjects::Build(scene, stage, gameY));
    // Single, so every resolve gets the same creator.
    c.Bind<CutTimeLineCreate>().AsSingle();
}
} // namespace atelier
