/*
 * Fills in the descriptor for step code 3. Camera, panel row and settings key are plain values;
 * the rest are functions to be called later. Install binds the step's shared objects in a
 * container, CreateState has a container build the playing state, and Autoplay hands back a
 * sequence.
 */
#include "game/play/brush/BrushStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_Material.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_BrushSettings.hpp"
#include "game/play/brush/BrushAutoplay.hpp"
#include "game/play/brush/BrushAssets.hpp"
#include "game/play/brush/BrushCreate.hpp"
#include "game/play/brush/BrushFacade.hpp"
#include "game/play/brush/PlayProcessState_Brush.hpp"

namespace atelier {
StepDescriptor BrushStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("3");
    d.EnterCamera = CameraType::Game_FocusWomanDefault;
    d.Height = PlayHeight::GameBase;
    d.Row = PlayingPanelRow::Patterns;
    d.NextButton = true;
    d.SettingsKey = "Brush";
    d.RegisterAssets = RegisterBrushAssets;
    d.Install = [](Container& c, Scene&, StageRigObjects&) {
        // One BrushFacade has to serve the whole step: BrushView writes itself and the tool's node
        // into it and PlayProcessState_Brush reads them, so with a second instance the state would
        // see null pointers.
        c.Bind<BrushFacade>().AsSingleOwnType();
        c.Bind<BrushCreate>().AsSingle();
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> { return c.Instantiate<PlayProcessState_Brush>(); };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence { return BrushAutoplay::PlayIE(ctx); };
    return d;
}
} // namespace atelier
