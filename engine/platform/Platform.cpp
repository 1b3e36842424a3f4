/*
 * Sets up the window, event pump and renderer that the run mode calls for, then each frame turns
 * polled events into quit, full-screen and screenshot actions. Only Window mode gets a pump, so
 * the other modes report no events. Pump and GL renderer both work on the window and must not
 * outlive it.
 */
#include "engine/platform/Platform.hpp"

#include "engine/platform/EventPump.hpp"
#include "engine/platform/GlRenderBackend.hpp"
#include "engine/render/NullRenderBackend.hpp"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace atelier {
Platform::Platform(RunMode mode, PlatformOptions options, Logger& log)
    : m_mode(mode), m_options(std::move(options)), m_log(log) {
    switch (mode) {
    case RunMode::Window:
        m_window = GlWindow::CreateDesktop(m_options.window, log);
        m_pump = std::make_unique<EventPump>(*m_window);
        m_renderer = std::make_unique<GlRenderBackend>(*m_window, log);
        break;
    case RunMode::Offscreen:
        m_window = GlWindow::CreateOffscreen(log);
        m_renderer = std::make_unique<GlRenderBackend>(*m_window, log);
        break;
    case RunMode::Headless:
        m_renderer = std::make_unique<NullRenderBackend>(log);
        break;
    }
}

Platform::~Platform() {
    m_renderer.reset();
    m_pump.reset();
    m_window.reset();
}

const std::vector<PlatformEvent>& Platform::PumpEvents() {
    // The returned reference is to this member, so a caller's events last only until the next call
    // clears them.
    m_events.clear();
    if (!m_pump) return m_events;
    m_pump->Poll(m_events);
    for (const PlatformEvent& e : m_events) {
        // Latches: nothing here sets it back to false.
        if (e.type == PlatformEvent::Type::Quit) m_quit = true;
        if (e.type != PlatformEvent::Type::KeyDown) continue;
        if (e.key == PlatformKey::F11) m_window->ToggleFullscreen();
        if (e.key == PlatformKey::F12) {
            const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
            // The run-wide counter keeps two shots within one second apart; it also advances when
            // saving fails.
            const auto file =
                m_options.screenshotDir / fmt::format("screenshot-{}-{}.png", stamp, ++m_screenshots);
            if (m_renderer->SaveScreenshot(file))
                m_log.Info(fmt::format("platform: screenshot written to '{}'", file.string()));
        }
    }
    return m_events;
}
void Platform::ShowFatalError(const std::string& text) {
    // Off-screen runs own a window too, so the mode is tested as well.
    if (m_mode == RunMode::Window && m_window) m_window->ShowError("Atelier", "The game has stopped:\n\n" + text);
}
} // namespace atelier
