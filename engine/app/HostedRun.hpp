#pragma once
// A run that owns its application and game. On the desktop it plays to the end and returns the
// exit code. In the browser the page's main loop plays the frames (one per callback, on a 60 Hz
// timer for scripted runs so a headless browser's virtual time advances it, on the display's
// frames otherwise), so it returns 0 at once, keeps both alive, and hands the exit code to the page
// when the run ends (ReportExitToPage).
#include "engine/app/Application.hpp"
#include "engine/app/GameHost.hpp"

#include <memory>

namespace atelier {
int RunOwned(std::unique_ptr<Application> app, std::unique_ptr<GameHost> game);
// Tells the page (Module.atelierExit) that the program ended with `code`; nothing on the desktop.
void ReportExitToPage(int code);
} // namespace atelier
