/*
 * Describes the spray-painting step as one descriptor of plain values and callbacks. The values
 * set the camera, height, panel row, next button and settings key. The callbacks register the
 * assets, bind the step's objects, create its state and play it automatically.
 */
#include "game/play/paint/PaintStep.hpp"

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
#include "game/presentation/StageRigObjects.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_PaintSettings.hpp"
#include "game/play/paint/PaintAutoplay.hpp"
#include "game/play/paint/PaintAssets.hpp"
#include "game/play/paint/PaintCreate.hpp"
#include "game/play/paint/PaintFacade.hpp"
#include "game/play/paint/PlayProcessState_Paint.hpp"

namespace atelier {
StepDescriptor PaintStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("2");
    d.EnterCamera = CameraType::Game_FocusWomanDefault;
    d.Height = PlayHeight::GameBase;
    d.Row = PlayingPanelRow::Colours;
    d.NextButton = true;
    d.SettingsKey = "Paint";
    d.RegisterAssets = RegisterPaintAssets;
    // These bindings must be in place before CreateState runs, because the state's constructor
    // takes a PaintFacade& that the container has to supply. The view registers itself in that
    // facade and the state reaches the tool through it, so both must get the same one.
    d.Install = [](Container& c, Scene&, StageRigObjects&) {
        c.Bind<PaintFacade>().AsSingleOwnType();
        c.Bind<PaintCreate>().AsSingle();
    };
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> { return c.Instantiate<PlayProcessState_Paint>(); };
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence { return PaintAutoplay::PlayIE(ctx); };
    return d;
}
} // namespace atelier
