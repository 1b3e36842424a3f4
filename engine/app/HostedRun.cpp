#include "engine/app/HostedRun.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace atelier {
#ifdef __EMSCRIPTEN__
namespace {
struct BrowserRun {
    std::unique_ptr<Application> app;
    std::unique_ptr<GameHost> game;
};

void BrowserFrame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    // Frames nobody sees (a scripted run draws only what a screenshot reads) cost little: several
    // play in one callback, up to a slice of the page's time, so a test is not held to 60 a second.
    const double start = emscripten_get_now();
    bool going = run->app->StepRun();
    while (going && run->app->DrawsOnlyReadFrames() && !run->app->LastFrameDrawn() &&
           emscripten_get_now() - start < 12.0)
        going = run->app->StepRun();
    if (going) return;
    emscripten_cancel_main_loop();
    const int code = run->app->EndRun();
    // The store closes with the application; its last commit was handed to the page already.
    run->game.reset();
    run->app.reset();
    delete run;
    ReportExitToPage(code);
}
} // namespace
#endif

void ReportExitToPage([[maybe_unused]] int code) {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.atelierExit) Module.atelierExit($0);
    }, code);
#endif
}

int RunOwned(std::unique_ptr<Application> app, std::unique_ptr<GameHost> game) {
#ifdef __EMSCRIPTEN__
    auto* run = new BrowserRun{std::move(app), std::move(game)};
    run->app->BeginRun(*run->game);
    // Real-time play follows the display (0: the browser's animation frames); a scripted run steps
    // fixed frames on a timer.
    emscripten_set_main_loop_arg(BrowserFrame, run, run->app->RealTime() ? 0 : 60, 0);
    return 0;
#else
    const int code = app->Run(*game);
    game.reset();
    return code;
#endif
}
} // namespace atelier
