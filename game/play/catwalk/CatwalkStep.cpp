/*
 * Describes the catwalk step to the level flow: its code, camera, height and settings key, and the
 * functions that install it, create its state and play it automatically.
 */
#include "game/play/catwalk/CatwalkStep.hpp"

#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "game/content/PoseConfigRead.hpp"
#include "game/play/catwalk/CatwalkAutoplay.hpp"
#include "game/play/catwalk/CatwalkInstaller.hpp"
#include "game/play/catwalk/PlayProcessState_Catwalk.hpp"

namespace atelier {
StepDescriptor CatwalkStep() {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find("14");
    // The runway brings its own camera.
    d.EnterCamera = CameraType::Null;
    d.Height = PlayHeight::CatwalkBase;
    d.SettingsKey = "Catwalk";
    d.Install = CatwalkInstaller::Install;
    d.CreateState = [](Container& c) -> std::unique_ptr<PlayProcessState> { return c.Instantiate<PlayProcessState_Catwalk>(); };
    // A plain function that returns the coroutine of PlayIE. That coroutine holds references to
    // the services, so they must outlive it.
    d.Autoplay = [](StepAutoplayContext ctx) -> Sequence {
        return CatwalkAutoplay::PlayIE(ctx.app.Scheduler(), ctx.app.GetInput(), ctx.app.Panels(), ctx.main.Resolve<PoseConfigRead>(),
                                       ctx.app.Log());
    };
    return d;
}
} // namespace atelier
