#pragma once
#include <string>
// The platform back ends of one run, chosen once by the run mode: a desktop window or an
// off-screen GL context with the GL renderer, or (headless) no SDL at all and the null renderer.
#include "engine/platform/AppOptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/GlWindow.hpp"
#include "engine/platform/PlatformEvent.hpp"
#include "engine/render/RenderBackend.hpp"

#include <filesystem>
#include <memory>
#include <vector>

namespace atelier {
class EventPump;

struct PlatformOptions {
    WindowOptions window;
    // Where F12 writes its screenshots (the data directory).
    std::filesystem::path screenshotDir;
};

class Platform {
public:
    Platform(RunMode mode, PlatformOptions options, Logger& log);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    RenderBackend& Renderer() { return *m_renderer; }
    // Null in headless runs.
    GlWindow* Window() { return m_window.get(); }
    RunMode Mode() const { return m_mode; }
    // In a window, the error that ends the run shown in a message box before the window closes.
    void ShowFatalError(const std::string& text);

    // This frame's desktop events (none off-screen or headless). F11 toggles full screen and F12
    // writes a screenshot into the screenshot directory here; the events are still returned.
    const std::vector<PlatformEvent>& PumpEvents();
    bool QuitRequested() const { return m_quit; }

private:
    RunMode m_mode;
    PlatformOptions m_options;
    Logger& m_log;
    std::unique_ptr<GlWindow> m_window;
    std::unique_ptr<EventPump> m_pump;
    std::unique_ptr<RenderBackend> m_renderer; // after the window: goes first, while the context lives
    std::vector<PlatformEvent> m_events;
    bool m_quit = false;
    int m_screenshots = 0;
};
} // namespace atelier
