/*
 * Gathers what the step registry needs to run erasing: its camera, settings key, assets, bindings,
 * play state and built-in player. Install puts the facade and the builder into the container;
 * CreateState and the autoplay later draw on that container, so they work with the same
 * EraseFacade.
 */
#include "game/play/erase/EraseStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_Material.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_EraseSettings.hpp"
#include "game/play/erase/EraseAutoplay.hpp"
#include "game/play/erase/EraseAssets.hpp"
#include "game/play/erase/EraseCreate.hpp"
#include "game/play/erase/EraseFacade.hpp"
#include "game/play/erase/PlayProcessState_Erase.hpp"

namespace atelier {
StepDescriptor EraseStep() {
    StepDescriptor d;
    // The code must match the one EraseCreate plugs into LevelCreate, or the step would be entered
    // without its garment and tool being built.
    d.Info = StepCodeInfo::Find("5");
    d.EnterCamera = CameraType::Game_FocusWomanDefault;
    d.Height = PlayHeight::GameBase;
    d.NextButton = true;
    d.SettingsKey = "Erase";
    d.RegisterAssets = RegisterEraseAssets;
    d.Install = [](Container& c, Scene&, StageRigObjects&) {
        // A single instance, because the builder and the view write the lists that the autoplay
        // reads.
        c.Bind<EraseFacade>().AsSingleOwnType();
        c.Bind<EraseCreate>().AsSingle();
    };
    // The state is not bound: each call has the container construct a new one, and the caller owns
    // it.
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> { return c.Instantiate<PlayProcessState_Erase>(); };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence { return EraseAutoplay::PlayIE(ctx); };
    return d;
}
} // namespace atelier
